#!/bin/sh
# Installs the calendar for the current user, or removes it again.
#
#   scripts/install.sh                 build in Release (build/install) and install
#   scripts/install.sh --from DIR      install the zopaku already built in DIR
#   scripts/install.sh --uninstall     remove the program, keeping your data files
#
# The program goes to ~/.local/opt/zopaku/, where it also keeps its files: ZOPAKU.DAT
# (window place and colours), ZOPAKU2.DAT (holidays and special days) and ZOPAKU3.DAT
# (whether holidays follow the law). The shipped settings, day list, preference file and
# help file are placed there only when none exists, and an existing ZOPAKU.DAT,
# ZOPAKU2.DAT or ZOPAKU3.DAT is never replaced. The desktop entry, the icons and the
# AppStream metadata go to the user's data folders (XDG_DATA_HOME, ~/.local/share by
# default).
set -eu

ID=io.github.zopaku.Zopaku
ICON_SIZES="16 24 32 48 64 128 256"
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
: "${HOME:?install.sh: HOME is not set}"
PROGRAM_DIR="$HOME/.local/opt/zopaku"
DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
ENTRY="$DATA_HOME/applications/$ID.desktop"
METAINFO="$DATA_HOME/metainfo/$ID.metainfo.xml"
ICONS="$DATA_HOME/icons/hicolor"

usage() {
  echo "usage: $0 [--from BUILD_DIR | --uninstall]" >&2
  exit 2
}

refresh_caches() {
  # The desktop picks up a new entry or icon sooner with fresh caches; neither is needed.
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$DATA_HOME/applications" 2>/dev/null || true
  fi
  if command -v gtk-update-icon-cache >/dev/null && [ -f "$ICONS/index.theme" ]; then
    gtk-update-icon-cache -q -t "$ICONS" 2>/dev/null || true
  fi
}

say_where_data_is() {
  kept=""
  for file in ZOPAKU.DAT ZOPAKU2.DAT ZOPAKU3.DAT; do
    [ -e "$PROGRAM_DIR/$file" ] && kept="$kept $PROGRAM_DIR/$file"
  done
  if [ -n "$kept" ]; then
    echo "Your data files are kept:$kept"
  fi
}

uninstall() {
  rm -f "$PROGRAM_DIR/zopaku" "$PROGRAM_DIR/ZP_KR.HLP" "$ENTRY" "$METAINFO"
  for size in $ICON_SIZES; do
    rm -f "$ICONS/${size}x${size}/apps/$ID.png"
  done
  rm -f "$ICONS/scalable/apps/$ID.svg"
  rmdir "$PROGRAM_DIR" 2>/dev/null || true
  refresh_caches
  echo "Removed the calendar."
  say_where_data_is
}

# The Exec value of a desktop entry: the path in double quotes with ", `, $ and \ escaped,
# then every \ doubled again for the entry's string syntax and % doubled for its field codes.
exec_value() {
  escaped=$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')
  printf '"%s"' "$escaped"
}

copy_if_absent() {
  if [ -f "$1" ] && [ ! -e "$2" ] && [ ! -L "$2" ]; then
    cp "$1" "$2"
  fi
}

install_program() {
  built="$1/zopaku"
  [ -x "$built" ] || { echo "install.sh: no built program at $built" >&2; exit 1; }
  case "$PROGRAM_DIR" in
    *'
'*) echo "install.sh: a folder name holding a line break cannot go into a desktop entry" >&2
       exit 1 ;;
  esac

  # The entry is checked before anything is installed.
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  staged="$stage/$ID.desktop"
  EXEC_LINE="Exec=$(exec_value "$PROGRAM_DIR/zopaku")" \
    awk '/^Exec=/ { print ENVIRON["EXEC_LINE"]; next } { print }' \
    "$SOURCE/resources/$ID.desktop" >"$staged"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate --no-hints "$staged" || {
      echo "install.sh: the desktop entry does not validate" >&2
      exit 1
    }
  fi

  mkdir -p "$PROGRAM_DIR" "$(dirname "$ENTRY")" "$(dirname "$METAINFO")"
  # A new copy beside the old one, then one rename: a running calendar keeps its file.
  cp "$built" "$PROGRAM_DIR/.zopaku.new"
  chmod 755 "$PROGRAM_DIR/.zopaku.new"
  mv -f "$PROGRAM_DIR/.zopaku.new" "$PROGRAM_DIR/zopaku"
  copy_if_absent "$SOURCE/resources/ZOPAKU.DAT" "$PROGRAM_DIR/ZOPAKU.DAT"
  copy_if_absent "$SOURCE/resources/ZOPAKU2.DAT" "$PROGRAM_DIR/ZOPAKU2.DAT"
  copy_if_absent "$SOURCE/resources/ZOPAKU3.DAT" "$PROGRAM_DIR/ZOPAKU3.DAT"
  copy_if_absent "$SOURCE/resources/ZP_KR.HLP" "$PROGRAM_DIR/ZP_KR.HLP"

  chmod 644 "$staged"
  mv -f "$staged" "$ENTRY"
  cp "$SOURCE/resources/$ID.metainfo.xml" "$METAINFO"
  for size in $ICON_SIZES; do
    mkdir -p "$ICONS/${size}x${size}/apps"
    cp "$SOURCE/resources/icons/zopaku-$size.png" "$ICONS/${size}x${size}/apps/$ID.png"
  done
  mkdir -p "$ICONS/scalable/apps"
  cp "$SOURCE/resources/icons/zopaku.svg" "$ICONS/scalable/apps/$ID.svg"
  refresh_caches

  echo "Installed the calendar in $PROGRAM_DIR"
  echo "Desktop entry: $ENTRY"
  say_where_data_is
}

case "${1:-}" in
  "")
    [ $# -eq 0 ] || usage
    "$SOURCE/scripts/setup.sh"
    cmake -S "$SOURCE" -B "$SOURCE/build/install" -DCMAKE_BUILD_TYPE=Release \
      -DZOPAKU_BENCH=OFF >/dev/null
    cmake --build "$SOURCE/build/install" --target zopaku -j "$(nproc)"
    install_program "$SOURCE/build/install"
    ;;
  --from)
    [ $# -eq 2 ] || usage
    install_program "$2"
    ;;
  --uninstall)
    [ $# -eq 1 ] || usage
    uninstall
    ;;
  *) usage ;;
esac
