#!/bin/sh
# Installs the Debian packages the build, the tests and the program need; only the
# missing ones are installed, so a second run changes nothing.
set -eu

PACKAGES="build-essential cmake qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-ipafont-mincho fonts-ipafont-gothic fontconfig xvfb xauth \
imagemagick time x11-utils xdotool desktop-file-utils appstream librsvg2-bin faketime \
python3 dbus at-spi2-core python3-pyatspi libxdamage-dev libxtst-dev weston qt6-wayland"
if [ "${ZOPAKU_WITH_FUZZ:-0}" = 1 ]; then
  PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
