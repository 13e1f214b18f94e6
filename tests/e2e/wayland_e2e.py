"""The real calendar under a Wayland compositor (a headless weston): its window is mapped
and drawn, and its own 終了 command (pressed through the accessibility bus, as the
headless compositor has no keyboard) closes it; the close saves the size while the place
read from the file (lines 1 and 2), which a Wayland client cannot learn, stays byte for
byte as it was.

Skips, saying why, where weston, Qt's Wayland platform, ImageMagick or the accessibility
bus is missing, or where weston does not start."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_session import AtspiSession, find
from zopaku_e2e import (WINDOW_TITLE, Image, Program, check, fail, require_tools, settings_file,
                        skip, wait_for)
from main_window_e2e import LINES, YEAR_LABEL

# A place no window lands on by chance; a height (line 3) taller than the 768-pixel
# output, so the window opens shrunk to the output and the close saves that height, and a
# width (line 4) the window uses as it is.
PLACE = [" 4321.5 ", "-1234 "]
SIZE = [" 20000 ", " 6000 "]
OUTPUT_HEIGHT_TWIPS = 768 * 15


class Weston:
    """A headless weston with a socket of its own in a private runtime folder, its
    screenshooter allowed, stopped on exit."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.name = ""  # no X display
        self.process = None
        self.runtime_dir = None
        self.socket = f"zopaku-e2e-{os.getpid()}"

    def __enter__(self):
        require_tools("weston", "weston-screenshooter", "convert")
        if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
            skip("Qt's Wayland platform is missing (Debian's qt6-wayland; scripts/setup.sh "
                 "installs it)")
        self.runtime_dir = tempfile.mkdtemp(prefix="zopaku-e2e-wayland-")  # private, 0700
        self.log = os.path.join(self.runtime_dir, "weston.log")
        try:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", f"--socket={self.socket}",
                 "--use-pixman", f"--width={self.size[0]}", f"--height={self.size[1]}",
                 "--no-config", "--idle-time=0", "--debug", f"--log={self.log}"],
                env=self.env_base(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError as error:
            self.__exit__(None, None, None)
            skip(f"weston cannot start: {error}")
        socket_path = os.path.join(self.runtime_dir, self.socket)
        deadline = time.monotonic() + 10
        while not os.path.exists(socket_path):
            if self.process.poll() is not None or time.monotonic() > deadline:
                reason = self.log_tail()
                self.__exit__(None, None, None)
                skip(f"weston did not start: {reason}")
            time.sleep(0.05)
        return self

    def log_tail(self):
        try:
            with open(self.log, errors="replace") as log:
                return " | ".join(log.read().strip().splitlines()[-3:]) or "no log"
        except OSError:
            return "no log"

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def env_base(self):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def env(self):
        """A Wayland client's environment: this compositor, and Qt told to use it."""
        env = self.env_base()
        env.update({"WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": "wayland"})
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        env["LSAN_OPTIONS"] = ":".join(
            filter(None, [env.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
        return env

    def screenshot(self):
        """The whole output, through weston's screenshooter."""
        folder = tempfile.mkdtemp(dir=self.runtime_dir)
        try:
            subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env(),
                           capture_output=True, timeout=20)
            shots = glob.glob(os.path.join(folder, "*.png"))
            if not shots:
                return None
            return Image(subprocess.run(["convert", shots[0], "-depth", "8", "ppm:-"],
                                        capture_output=True, timeout=20, check=True).stdout)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def count(shot, colour):
    step = 3
    return sum(1 for offset in range(0, len(shot.data), step)
               if tuple(shot.data[offset:offset + step]) == colour)


def main(executable, shot_path=None):
    lines = PLACE + SIZE + LINES[4:]
    program = Program(executable, {"ZOPAKU.DAT": settings_file(lines)})
    try:
        with Weston() as weston, AtspiSession(weston) as bus:
            pyatspi = bus.atspi()
            program.process = subprocess.Popen(
                [program.executable], cwd="/", env=bus.env(),
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

            # The year label's own colour fills a patch of the output only once the
            # calendar's window is mapped and drawn.
            def drawn():
                if program.process.poll() is not None:
                    code, output = program.wait_exit()
                    fail(f"the program ended with {code} before showing: {output}")
                shot = weston.screenshot()
                return shot if shot and count(shot, YEAR_LABEL) > 500 else None
            shot = wait_for(drawn, "the calendar's window on weston", timeout=20, interval=0.2)
            if shot_path:
                shot.save(shot_path)
            app = bus.application(WINDOW_TITLE)
            check(app is not None, "the calendar never appeared on the accessibility bus")
            end = wait_for(lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM
                                        and a.name.startswith("終了")), "the 終了 menu item")
            end.queryAction().doAction(0)
            code, output = program.wait_exit(timeout=10)
            check(code == 0, f"the program ended with {code}: {output}")
            check("xdg-shell" not in output, f"Qt reported a missing shell: {output}")
        saved = program.read("ZOPAKU.DAT").split(b"\r\n")
        check(saved[0:2] == [line.encode() for line in PLACE],
              f"the place was not kept as read: {saved[0:2]}")
        check(saved[3] == SIZE[1].encode(), f"the width was not saved as read: {saved[3]}")
        try:
            height = float(saved[2])
        except ValueError:
            fail(f"the saved height is no number: {saved[2]}")
        check(0 < height <= OUTPUT_HEIGHT_TWIPS,
              f"the height saved, {saved[2]}, is not that of a window on the output")
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1], *(sys.argv[2:3]))
