"""A new user's first start: the build and scripts/install.sh place the shipped settings
beside the program, the calendar opens in their colours (Sundays and holidays red,
Saturdays blue, today underlined), and a close that changed nothing writes the same bytes
back. A user's own ZOPAKU.DAT is never replaced: not by the build's copy, not by the
installer, not by a run.

    first_start_e2e.py SOURCE_DIR BUILD_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

from zopaku_e2e import Display, check, fail, ole, require_tools, settings_file, wait_for

# A Wednesday in May 2026: the month starts on a Friday, so 3 May (a Sunday and a holiday)
# stands in row 2, column 0, with the holidays 4 and 5 May beside it.
TODAY = "2026-05-13 10:00:00"

RED = (0xC0, 0x00, 0x20)
BLUE = (0x1A, 0x4F, 0xBF)
NUMBER = (0x1F, 0x1F, 0x1F)
WHITE = (0xFF, 0xFF, 0xFF)
SUNDAY_BACK = (0xFF, 0xF0, 0xF0)
SATURDAY_BACK = (0xEE, 0xF3, 0xFF)
HOLIDAY_BACK = (0xFF, 0xE4, 0xE4)
YEAR_TEXT = (0x00, 0x00, 0xFF)
MONTH_TEXT = (0x00, 0x64, 0x00)

# A user's own settings: the shipped file's form with the user's Sunday colours (white on
# green), so the file the program writes back is the same bytes.
USER_SUNDAY_BACK = (0x20, 0x80, 0x20)


def user_settings(shipped):
    lines = shipped.decode("ascii").split("\r\n")[:35]
    lines[22] = f" {ole(255, 255, 255)} "    # line 23: Sunday text
    lines[23] = f" {ole(*USER_SUNDAY_BACK)} "  # line 24: Sunday background
    return settings_file(lines)


class Month:
    """The month grid in a screenshot, found by the shipped backgrounds: column 0 by the
    Sunday cells, column 6 by the Saturday cells, the rows by the runs of colour down the
    Sunday column."""

    def __init__(self, shot, sunday_back=SUNDAY_BACK):
        self.shot = shot
        sunday = self.columns_of(sunday_back)
        saturday = self.columns_of(SATURDAY_BACK)
        check(sunday and saturday, "no Sunday or Saturday cells in their shipped colours")
        self.left = sunday[0]
        self.pitch = (saturday[0] - sunday[0]) / 6
        check(40 <= self.pitch <= 70, f"columns {self.pitch:.1f} pixels apart")
        # Down the Sunday column, near its right edge where no digit reaches.
        x = int(self.left + self.pitch) - 5
        self.rows = []
        run_colour, run_start = None, 0
        for y in range(shot.height + 1):
            colour = shot.pixel(x, y) if y < shot.height else None
            if colour != run_colour:
                if run_colour in (RED, sunday_back, HOLIDAY_BACK) and y - run_start >= 10:
                    self.rows.append((run_start, y - 1))
                run_colour, run_start = colour, y
        check(len(self.rows) == 7, f"{len(self.rows)} rows found down the Sunday column")

    def columns_of(self, colour):
        return sorted({x for y in range(0, self.shot.height, 2)
                       for x in range(self.shot.width) if self.shot.pixel(x, y) == colour})

    def cell(self, row, col):
        """The pixels inside a cell, off its lines and the grid's focus frame."""
        top, bottom = self.rows[row]
        left = int(self.left + col * self.pitch)
        right = int(self.left + (col + 1) * self.pitch) - 2
        return self.shot.region(left + 3, top + 3, right - left - 5, bottom - top - 5)


def check_cell(month, what, row, col, back, ink, least=20):
    pixels = month.cell(row, col)
    check(max(set(pixels), key=pixels.count) == back,
          f"{what}: background {max(set(pixels), key=pixels.count)}, expected {back}")
    count = pixels.count(ink)
    check(count >= least, f"{what}: {count} pixels of its text colour {ink}")


def run_calendar(program_dir, home, check_window):
    """Starts the installed calendar on today's fixed date, runs check_window on its
    screenshot, and closes it with its menu's 終了."""
    env = None
    with Display() as display:
        env = dict(display.env(), HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   FAKETIME_DONT_FAKE_MONOTONIC="1")
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "verify_asan_link_order=0"]))
        process = subprocess.Popen(["faketime", TODAY, os.path.join(program_dir, "zopaku")],
                                   cwd="/", env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        try:
            window = display.find_window()
            previous = []

            def steady():
                previous.append(display.screenshot(window).data)
                return len(previous) >= 2 and previous[-1] == previous[-2]
            wait_for(steady, "the window to finish drawing")
            check_window(display.screenshot(window))
            display.focus(window)
            display.key("alt+e")
            code = process.wait(10)
            output = process.stdout.read().decode(errors="replace")
            check(code == 0, f"the calendar ended with {code}: {output}")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def install(source, build, home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    result = subprocess.run([os.path.join(source, "scripts", "install.sh"), "--from", build],
                            env=env, capture_output=True, text=True, timeout=60)
    check(result.returncode == 0, f"install.sh failed: {result.stderr}")
    return os.path.join(home, ".local", "opt", "zopaku")


def read(path):
    with open(path, "rb") as data:
        return data.read()


def first_start(shot):
    month = Month(shot)
    check_cell(month, "the Sunday header", 0, 0, RED, WHITE)
    check_cell(month, "the Saturday header", 0, 6, BLUE, WHITE)
    check_cell(month, "3 May, a Sunday holiday", 2, 0, HOLIDAY_BACK, RED)
    check_cell(month, "5 May, a Tuesday holiday", 2, 2, HOLIDAY_BACK, RED)
    check_cell(month, "7 May, a Thursday", 2, 4, WHITE, NUMBER)
    check_cell(month, "9 May, a Saturday", 2, 6, SATURDAY_BACK, BLUE)
    check_cell(month, "10 May, a Sunday", 3, 0, SUNDAY_BACK, RED)
    # Today carries the underline: one unbroken line of its text colour across the digits.
    today = month.cell(3, 3)
    width = int(month.pitch) - 7
    lines = [today[y * width:(y + 1) * width] for y in range(len(today) // width)]
    longest = max(max((len(run) for run in "".join(
        "x" if p == NUMBER else " " for p in line).split()), default=0) for line in lines)
    check(longest >= 15, f"13 May, today, has no underline (longest run {longest} pixels)")
    top = shot.region(0, 0, shot.width, min(60, shot.height))
    check(top.count(YEAR_TEXT) >= 20, "the year label's text is not in its blue")
    check(top.count(MONTH_TEXT) >= 20, "the month label's text is not in its dark green")


def main(source, build):
    require_tools("faketime")
    shipped = read(os.path.join(source, "resources", "ZOPAKU.DAT"))
    built = os.path.join(build, "ZOPAKU.DAT")
    check(os.path.isfile(built), f"the build placed no ZOPAKU.DAT beside {build}/zopaku")

    # The build's copy never goes over a file that is there.
    scratch = tempfile.mkdtemp(prefix="zopaku-first-")
    try:
        own = os.path.join(scratch, "ZOPAKU.DAT")
        with open(own, "wb") as out:
            out.write(user_settings(shipped))
        subprocess.run(["cmake", f"-DSRC={os.path.join(source, 'resources', 'ZOPAKU.DAT')}",
                        f"-DDST={own}", "-P",
                        os.path.join(source, "scripts", "copy_if_absent.cmake")],
                       check=True, capture_output=True, timeout=30)
        check(read(own) == user_settings(shipped), "the build's copy replaced a user's file")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    # A new user: the installer places the shipped file, and the first run keeps its bytes.
    home = tempfile.mkdtemp(prefix="zopaku-first-home-")
    try:
        program_dir = install(source, build, home)
        settings = os.path.join(program_dir, "ZOPAKU.DAT")
        check(read(settings) == shipped, "the installed ZOPAKU.DAT is not the shipped one")
        run_calendar(program_dir, home, first_start)
        check(read(settings) == shipped,
              "the close of an unchanged first run did not write the shipped bytes back")
    finally:
        shutil.rmtree(home, ignore_errors=True)

    # A user with a file of their own: the installer leaves it, the calendar shows it, and
    # the close writes the same bytes.
    home = tempfile.mkdtemp(prefix="zopaku-own-home-")
    try:
        program_dir = os.path.join(home, ".local", "opt", "zopaku")
        os.makedirs(program_dir)
        settings = os.path.join(program_dir, "ZOPAKU.DAT")
        with open(settings, "wb") as out:
            out.write(user_settings(shipped))
        install(source, build, home)
        check(read(settings) == user_settings(shipped), "the installer replaced a user's file")

        def own_colours(shot):
            month = Month(shot, sunday_back=USER_SUNDAY_BACK)
            check_cell(month, "10 May in the user's Sunday colours", 3, 0, USER_SUNDAY_BACK,
                       WHITE)
        run_calendar(program_dir, home, own_colours)
        check(read(settings) == user_settings(shipped), "a run changed the user's own file")
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("PASSED")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: first_start_e2e.py SOURCE_DIR BUILD_DIR")
    main(sys.argv[1], sys.argv[2])
