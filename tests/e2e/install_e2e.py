"""scripts/install.sh for a user whose home is a temporary folder: what it installs, the
installed calendar started from its desktop entry's Exec line, and the user's data files
kept over a reinstall and an uninstall."""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile

from zopaku_e2e import Display, check, fail, require_tools

ID = "io.github.zopaku.Zopaku"


def main(source, build):
    require_tools("desktop-file-validate")
    home = tempfile.mkdtemp(prefix="zopaku install ")  # a blank in the path on purpose
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    script = os.path.join(source, "scripts", "install.sh")
    program_dir = os.path.join(home, ".local", "opt", "zopaku")
    share = os.path.join(home, ".local", "share")
    entry = os.path.join(share, "applications", f"{ID}.desktop")

    def install(*args):
        result = subprocess.run([script, *args], env=env, capture_output=True, text=True,
                                timeout=60)
        check(result.returncode == 0, f"install.sh {' '.join(args)} failed: {result.stderr}")
        return result.stdout

    def data_files():
        found = {}
        for name in ("ZOPAKU.DAT", "ZOPAKU2.DAT", "ZOPAKU3.DAT"):
            path = os.path.join(program_dir, name)
            if os.path.exists(path):
                with open(path, "rb") as data:
                    found[name] = data.read()
        return found

    try:
        install("--from", build)
        check(os.access(os.path.join(program_dir, "zopaku"), os.X_OK), "no installed program")
        shipped = {}
        for name in ("ZOPAKU.DAT", "ZOPAKU2.DAT", "ZOPAKU3.DAT"):
            with open(os.path.join(source, "resources", name), "rb") as data:
                shipped[name] = data.read()
        check(data_files() == shipped,
              "the shipped settings, day list and preference file are not installed")
        installed = [os.path.join(share, "metainfo", f"{ID}.metainfo.xml"),
                     os.path.join(share, "icons", "hicolor", "scalable", "apps", f"{ID}.svg")]
        installed += [os.path.join(share, "icons", "hicolor", f"{s}x{s}", "apps", f"{ID}.png")
                      for s in (16, 24, 32, 48, 64, 128, 256)]
        for path in installed + [entry]:
            check(os.path.isfile(path), f"not installed: {path}")
        validation = subprocess.run(["desktop-file-validate", "--no-hints", entry],
                                    capture_output=True, text=True)
        check(validation.returncode == 0 and not validation.stdout.strip(),
              f"installed desktop entry: {validation.stdout}{validation.stderr}")

        # Start it the way a desktop does, from the entry's Exec line.
        with open(entry, encoding="utf-8") as lines:
            exec_line = next(line for line in lines if line.startswith("Exec="))
        command = shlex.split(exec_line[len("Exec="):].replace("\\\\", "\\"))
        check(command == [os.path.join(program_dir, "zopaku")], f"Exec line is {exec_line!r}")
        with Display() as display:
            process = subprocess.Popen(command, cwd="/", env=display.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                window = display.find_window()
                display.focus(window)
                display.key("alt+e")
                check(process.wait(10) == 0, "the installed program did not end cleanly")
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
        before = data_files()
        check(set(before) == {"ZOPAKU.DAT", "ZOPAKU2.DAT", "ZOPAKU3.DAT"},
              "the installed program left no ZOPAKU.DAT beside itself")
        with open(os.path.join(program_dir, "ZOPAKU2.DAT"), "ab") as days:
            days.write(b" 7\x8c\x8e 7\x93\xfa\r\n")  # the user's own list from now on
        with open(os.path.join(program_dir, "ZOPAKU3.DAT"), "wb") as preference:
            preference.write(b"NationalHolidays=0\r\n")  # and the user's own choice
        before = data_files()

        install("--from", build)
        check(data_files() == before, "a reinstall changed the data files")
        said = install("--uninstall")
        check(data_files() == before, "the uninstall changed the data files")
        check(program_dir in said, f"the uninstall does not say where the data is: {said}")
        for path in installed + [entry, os.path.join(program_dir, "zopaku")]:
            check(not os.path.exists(path), f"left behind by the uninstall: {path}")
        install("--from", build)
        check(data_files() == before, "installing again changed the data files")
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("PASSED")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: install_e2e.py SOURCE_DIR BUILD_DIR")
    main(sys.argv[1], sys.argv[2])
