"""Takes the pictures of every window of the calendar for the README and the metadata.

    python3 scripts/screenshots.py EXECUTABLE OUTPUT_DIR

Starts a copy of EXECUTABLE on a virtual X display of its own, in a temporary folder that
holds only the shipped files (settings, day list, preference, help), as a new user's first
start finds them, on a fixed date (through faketime). Every window is opened the way a user
opens it, with menu keys and buttons, and written as a PNG of exactly that window:

    main.png, year_tate.png, year_yoko.png, help.png, options.png, version.png, editor.png

Then a second first start, in a dark desktop theme (a KDE colour scheme the toolkit reads
by itself), gives main_dark.png.

Each picture is taken once the window has stopped changing, and the PNG carries no time
stamp or other metadata, so two runs on one machine give the same bytes. One line per
picture goes to standard output: its name, then the window's size and place as the X
server reports it (WIDTHxHEIGHT+LEFT+TOP).

Exits with 77 when no X server can be started here, and with 1 when a window does not
appear, a picture cannot be written or the program does not end cleanly when its main
window closes.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from zopaku_e2e import Display, Program, check, fail, require_tools, wait_for  # noqa: E402

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
# What the build and the installer place beside a new calendar.
SHIPPED = ("ZOPAKU.DAT", "ZOPAKU2.DAT", "ZOPAKU3.DAT", "ZP_KR.HLP")

# The day shown as today: a Wednesday in May, when three holidays follow each other and
# the first of them falls on a Sunday.
TODAY = "2026-05-13 10:00:00"
SCREEN = (1280, 1024)
DPI = 96

# A dark desktop theme's colours (the Breeze Dark scheme's), as a KDE desktop writes them
# to kdeglobals; the toolkit reads them there when the desktop says it is KDE.
DARK_SCHEME = """[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=252,252,252
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundVisited=155,89,182
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
ForegroundInactive=161,169,177
"""


def first_start(executable):
    """A copy of the program in a folder that holds the shipped files and nothing else."""
    program = Program(executable)
    for name in SHIPPED:
        shutil.copy(os.path.join(RESOURCES, name), program.folder)
    return program


def program_env(display, home, dark=False):
    """A small, fixed environment: the desktop settings of whoever runs the script must
    not reach the pictures."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "DISPLAY": display.name,
        "XDG_RUNTIME_DIR": display.runtime_dir,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "LC_ALL": "C.UTF-8",
        "TZ": "UTC",
        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
        # faketime is preloaded before a sanitizer build's runtime; that order is fine here.
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                               "verify_asan_link_order=0"])),
    }
    for name in ("LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in display.env():
            env[name] = display.env()[name]
    if dark:
        os.makedirs(env["XDG_CONFIG_HOME"], exist_ok=True)
        with open(os.path.join(env["XDG_CONFIG_HOME"], "kdeglobals"), "w") as scheme:
            scheme.write(DARK_SCHEME)
        env["XDG_CURRENT_DESKTOP"] = "KDE"
        env["KDE_SESSION_VERSION"] = "5"
    return env


class Session:
    """The running calendar and the windows it has shown."""

    def __init__(self, display, output):
        self.display = display
        self.output = output
        self.known = set()

    def visible_windows(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                env=self.display.env(), capture_output=True, text=True)
        return set(result.stdout.split())

    def new_window(self, what):
        """Waits for one window that was not shown before, and returns its id."""
        def probe():
            fresh = self.visible_windows() - self.known
            return sorted(fresh) if fresh else None
        fresh = wait_for(probe, what)
        check(len(fresh) == 1, f"{len(fresh)} new windows appeared for {what}")
        self.known |= set(fresh)
        return fresh[0]

    def gone(self, window, what):
        wait_for(lambda: window not in self.visible_windows(), f"{what} to close")
        self.known.discard(window)

    def steady_image(self, window, what):
        """The window's picture once three looks in a row, a tenth of a second apart, agree."""
        looks = []

        def probe():
            looks.append(self.display.screenshot(window).data)
            if len(looks) >= 3 and looks[-1] == looks[-2] == looks[-3]:
                return True
            time.sleep(0.1)
            return False
        wait_for(probe, f"{what} to stop changing")

    def take(self, window, name):
        self.display.focus(window)
        self.steady_image(window, name)
        left, top, width, height = self.display.geometry(window)
        screen_width, screen_height = self.display.size
        check(left >= 0 and top >= 0 and left + width <= screen_width
              and top + height <= screen_height,
              f"{name}: the window at {width}x{height}+{left}+{top} is not wholly on the screen")
        path = os.path.join(self.output, name)
        capture = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                                 env=self.display.env(), capture_output=True, timeout=20)
        check(capture.returncode == 0, f"{name}: import failed: {capture.stderr.decode()}")
        # No date, time or other text chunk, so the same pixels give the same file.
        convert = subprocess.run(
            ["convert", "ppm:-", "-strip", "-define", "png:exclude-chunks=date,time",
             "-define", "png:compression-level=9", f"png24:{path}"],
            input=capture.stdout, capture_output=True, timeout=20)
        check(convert.returncode == 0, f"{name}: convert failed: {convert.stderr.decode()}")
        print(f"{name} {width}x{height}+{left}+{top}", flush=True)


def first_start_session(executable, output, home, what, take, dark=False):
    """Starts the calendar as a new user would on a display of its own, hands the session
    and the main window to `take`, then ends the program with its own 終了."""
    program = first_start(executable)
    try:
        with Display(*SCREEN, dpi=DPI) as display:
            session = Session(display, output)
            session.known = session.visible_windows()
            # The pointer rests in a corner where no window opens, so nothing shows hover.
            display.run("xdotool", "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
            program.start(display, wrapper=["faketime", TODAY],
                          env=program_env(display, home, dark=dark))
            main_window = session.new_window(what)
            take(display, session, main_window)
            display.focus(main_window)
            display.key("alt+e")
            code, said = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {said}")
    finally:
        program.cleanup()


def light_windows(executable, output, home):
    def take(display, session, main_window):
        session.take(main_window, "main.png")

        for keys, name in (("t", "year_tate.png"), ("y", "year_yoko.png")):
            display.focus(main_window)
            display.key("alt+n", keys)
            view = session.new_window(f"the year view for {name}")
            session.take(view, name)
            display.key("alt+e")
            session.gone(view, "the year view")

        display.focus(main_window)
        display.key("alt+o", "k")
        options = session.new_window("the options dialog")
        session.take(options, "options.png")

        # The version button has the focus when the dialog opens; the holiday editor's
        # button follows it.
        display.key("space")
        version = session.new_window("the version box")
        session.take(version, "version.png")
        display.key("space")  # its OK button
        session.gone(version, "the version box")

        display.focus(options)
        display.key("Tab", "space")
        editor = session.new_window("the holiday editor")
        session.take(editor, "editor.png")
        display.key("alt+e")
        session.gone(editor, "the holiday editor")

        display.focus(main_window)
        display.key("F1")
        help_window = session.new_window("the help window")
        session.take(help_window, "help.png")

    first_start_session(executable, output, home, "the main window", take)


def dark_window(executable, output, home):
    def take(_display, session, main_window):
        session.take(main_window, "main_dark.png")

    first_start_session(executable, output, home, "the main window in a dark theme", take,
                        dark=True)


def main(executable, output):
    require_tools("faketime", "convert")
    os.makedirs(output, exist_ok=True)
    for dark in (False, True):
        home = tempfile.mkdtemp(prefix="zopaku-shots-home-")
        try:
            (dark_window if dark else light_windows)(executable, output, home)
        finally:
            shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: screenshots.py EXECUTABLE OUTPUT_DIR")
    main(sys.argv[1], sys.argv[2])
