"""Helpers for end-to-end tests that start the real calendar on a virtual X display.

A test starts a Display, then a Program in a temporary folder of its own (the calendar
keeps its files next to its executable, so the executable is copied there), drives it
with real key presses through xdotool, reads its window with xwininfo and ImageMagick's
import, and checks the files it writes. Every wait polls with a deadline; nothing sleeps
longer than the program needs.

A test exits with SKIP (77) when no X server can be started here, and with 1 on the first
failed check, saying what differed.
"""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
WINDOW_TITLE = "ゾパク暦"


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def wait_for(probe, what, timeout=10.0, interval=0.05):
    """Calls probe until it returns something true, and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def require_tools(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        skip(f"missing tools: {', '.join(missing)} (scripts/setup.sh installs them)")


class Display:
    """An Xvfb server on a display number it picks itself, stopped on exit."""

    def __init__(self, width=1280, height=1024, dpi=None):
        self.size = (width, height)
        self.dpi = dpi
        self.process = None
        self.name = None
        self.runtime_dir = None

    def __enter__(self):
        require_tools("Xvfb", "xdotool", "xwininfo", "import")
        self.runtime_dir = tempfile.mkdtemp(prefix="zopaku-e2e-runtime-")  # private, 0700
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset",
                 *(["-dpi", str(self.dpi)] if self.dpi else [])],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError as error:
            skip(f"Xvfb cannot start: {error}")
        finally:
            os.close(write_end)
        # Xvfb writes the display number it chose once it accepts connections.
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.__exit__(None, None, None)
            skip("Xvfb did not start (no display number reported)")
        self.name = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return False

    def env(self):
        env = dict(os.environ, DISPLAY=self.name)
        # The README's test command asks for the offscreen platform; these tests want X.
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        # In a sanitizer build: what the desktop libraries keep until exit is not a leak
        # of the calendar's.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        env["LSAN_OPTIONS"] = ":".join(
            filter(None, [env.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
        return env

    def run(self, *args):
        """Runs an X client on this display and returns its standard output."""
        result = subprocess.run(list(args), env=self.env(), capture_output=True, text=True,
                                timeout=20)
        if result.returncode != 0:
            fail(f"{' '.join(args)} exited with {result.returncode}: {result.stderr.strip()}")
        return result.stdout

    def key(self, *keys):
        """Presses keys (xdotool names: Tab, space, alt+e) on the focused window."""
        self.run("xdotool", "key", "--delay", "20", *keys)

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def windows(self, title=WINDOW_TITLE):
        """The ids of the visible windows with this title (every window of the calendar but
        the help window has the program's title)."""
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
            env=self.env(), capture_output=True, text=True)
        return result.stdout.split()

    def find_window(self, title=WINDOW_TITLE, timeout=10.0):
        """The id of the first visible window with this title, waiting for it to appear."""
        def probe():
            ids = self.windows(title)
            return ids[0] if ids else None
        return wait_for(probe, f"a window titled {title}", timeout)

    def new_window(self, known, title=WINDOW_TITLE, timeout=10.0):
        """The id of a visible window with this title that is not among `known`, waiting
        for it to appear."""
        def probe():
            fresh = [window for window in self.windows(title) if window not in known]
            return fresh[0] if fresh else None
        return wait_for(probe, f"a new window titled {title}", timeout)

    def click(self, window, x, y):
        """A left click at a point inside a window."""
        self.run("xdotool", "mousemove", "--sync", "--window", window, str(x), str(y),
                 "click", "1")

    def geometry(self, window):
        """(left, top, width, height) of a window on the screen."""
        info = self.run("xwininfo", "-id", window)
        fields = {}
        for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            match = re.search(rf"{name}:\s+(-?\d+)", info)
            check(match is not None, f"xwininfo reports no {name}")
            fields[name] = int(match.group(1))
        return (fields["Absolute upper-left X"], fields["Absolute upper-left Y"],
                fields["Width"], fields["Height"])

    def screenshot(self, window):
        return Image(subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=self.env(),
                                    capture_output=True, timeout=20, check=True).stdout)

    def drawn_screenshot(self, window):
        """A screenshot of a window once it is drawn: more than one colour, and the same
        in two shots in a row (a window just mapped may not be drawn yet)."""
        last = [None]

        def probe():
            shot = self.screenshot(window)
            drawn = len(set(shot.region(0, 0, shot.width, shot.height))) > 1
            same = last[0] is not None and last[0].data == shot.data
            last[0] = shot
            return shot if drawn and same else None
        return wait_for(probe, "the window to be drawn")


class Image:
    """A screenshot as RGB pixels, read from binary PPM."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        check(match is not None, "the screenshot is not a PPM image")
        self.width, self.height, maximum = (int(g) for g in match.groups())
        check(maximum == 255, f"the screenshot has {maximum + 1} levels per channel")
        self.data = ppm[match.end():]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def region(self, left, top, width, height):
        return [self.pixel(x, y) for y in range(top, top + height)
                for x in range(left, left + width)]

    def save(self, path):
        with open(path, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (self.width, self.height) + self.data)


class Program:
    """A copy of the calendar in a temporary folder with the files a test gives it."""

    def __init__(self, executable, files=None):
        self.folder = tempfile.mkdtemp(prefix="zopaku-e2e-")
        self.executable = os.path.join(self.folder, "zopaku")
        # A copy, not a link: the program finds its folder from its own resolved path.
        shutil.copy2(executable, self.executable)
        for name, content in (files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as out:
                out.write(content)
        self.process = None

    def start(self, display, wrapper=(), env=None):
        """Starts the copy, through a wrapper command if given (such as faketime)."""
        self.process = subprocess.Popen([*wrapper, self.executable], cwd="/",
                                        env=env if env is not None else display.env(),
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self

    def signal(self, number):
        self.process.send_signal(number)

    def wait_exit(self, timeout=10.0):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            fail(f"the program did not end within {timeout} s")
        output = self.process.stdout.read().decode(errors="replace")
        return code, output

    def make_folder(self, name):
        os.mkdir(os.path.join(self.folder, name))

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as data:
            return data.read()

    def cleanup(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def twips_to_pixels(twips):
    """Pixels at the 96 dpi of the virtual display, as the program rounds them."""
    return round(twips * 96 / 1440)


def settings_file(lines):
    """A settings file from its 35 lines, each ended by CR LF."""
    check(len(lines) == 35, f"a settings file has 35 lines, not {len(lines)}")
    return b"".join(line.encode("ascii") + b"\r\n" for line in lines)


def ole(red, green, blue):
    """The settings file's number for a plain colour."""
    return red | green << 8 | blue << 16
