"""The holidays as the law has them, on an X server: the menu item switches them in the
main window and an open year view at once and keeps the choice in ZOPAKU3.DAT; hostile
preference files start the calendar normally with the choice off."""

import os
import subprocess
import sys

from zopaku_e2e import (Display, Program, check, fail, ole, require_tools, settings_file,
                        wait_for)

DAY_CELL = (255, 255, 224)
SUNDAY_CELL = (255, 220, 220)
HOLIDAY_CELL = (255, 200, 0)
FAKE_TODAY = "2026-07-01 12:00:00"  # July 2026: 海の日 on Monday the 20th, row 4

# A window 400 × 300 pixels at (100, 100); distinct colours for the day cells that count.
LINES = [" 1500 ", " 1500 ", " 4500 ", " 6000 ",
         f" {ole(*DAY_CELL)} "] + [" 0 "] * 18 + [
         f" {ole(*SUNDAY_CELL)} ", " 0 ", " 0 ", " 0 ", f" {ole(*HOLIDAY_CELL)} ",
         " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "]


def sunday_column(shot):
    """The right edge of the grid's Sunday column and the (top, bottom) pixel rows of its
    six week cells: the lines that show the Sunday cell colour (a day's digits leave some
    of it in every line of a cell, the grid lines none)."""
    lines = {}
    for y in range(shot.height):
        for x in range(shot.width):
            if shot.pixel(x, y) == SUNDAY_CELL:
                lines[y] = max(lines.get(y, x), x)
    rows, top = [], None
    for y in range(shot.height + 1):
        if y in lines and top is None:
            top = y
        elif y not in lines and top is not None:
            rows.append((top, y - 1))
            top = None
    return max(lines.values(), default=0), rows


def holiday_pixels(shot):
    return [(x, y) for y in range(shot.height) for x in range(shot.width)
            if shot.pixel(x, y) == HOLIDAY_CELL]


def july_20_shows(shot, on):
    """Whether the cell of Monday 20 July shows the holiday colour (on) or the day colour
    (off), wherever its digits leave the cell's colour."""
    sunday_right, rows = sunday_column(shot)
    if len(rows) != 6:
        return False
    top, bottom = rows[3]
    colours = set(shot.region(sunday_right + 2, top, sunday_right // 2, bottom - top + 1))
    return (HOLIDAY_CELL if on else DAY_CELL) in colours and \
        (DAY_CELL if on else HOLIDAY_CELL) not in colours


def check_july_20(display, window, on):
    """Waits for the cell of 20 July to show the choice, then checks that no other cell of
    July 2026 is coloured as a holiday."""
    what = "20 July in the holiday colour" if on else "20 July in the day colour"
    shot = wait_for(lambda: (lambda s: s if july_20_shows(s, on) else None)(
        display.screenshot(window)), what)
    sunday_right, rows = sunday_column(shot)
    top, bottom = rows[3]
    pixels = holiday_pixels(shot)
    if on:
        check(all(top <= y <= bottom and x > sunday_right for x, y in pixels),
              "a day other than 20 July is coloured as a holiday")
    else:
        check(not pixels, "a day of July 2026 is coloured as a holiday with the choice off")


def faked_env(display):
    """The display's environment for a program run under faketime."""
    env = display.env()
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"  # Qt's timers keep running
    # faketime is preloaded before a sanitizer build's runtime; that order is fine here.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                 "verify_asan_link_order=0"]))
    return env


def visible_windows(display):
    """Every visible window of the display, the program's menus included."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".*"],
                           env=display.env(), capture_output=True, text=True)
    return set(found.stdout.split())


def choose(display, window, menu_key, item_key):
    """A menu item by its letters, the item's letter pressed once the menu shows."""
    display.focus(window)
    before = visible_windows(display)
    display.key(menu_key)
    menus = wait_for(lambda: visible_windows(display) - before, "the menu to open")
    display.key(item_key)
    wait_for(lambda: not menus & visible_windows(display), "the menu to close")


def drawn_holiday_pixels(display, window):
    """How many pixels of a window have the holiday colour, once two screenshots in a row
    agree: a window just mapped may not be drawn yet."""
    last = [None]

    def probe():
        count = len(holiday_pixels(display.screenshot(window)))
        settled = count > 0 and count == last[0]
        last[0] = count
        return count if settled else None
    return wait_for(probe, "the window to be drawn")


def switch(display, window):
    choose(display, window, "alt+o", "l")  # オプション(&O) → 祝日を法律どおりに表示(&L)


def main(executable, shipped_day_list):
    require_tools("faketime")
    with open(shipped_day_list, "rb") as data:
        day_list = data.read()
    faketime = ("faketime", FAKE_TODAY)
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES), "ZOPAKU2.DAT": day_list})
    try:
        with Display() as display:
            program.start(display, wrapper=faketime, env=faked_env(display))
            window = display.find_window()
            check_july_20(display, window, on=False)

            switch(display, window)
            check_july_20(display, window, on=True)
            check(program.read("ZOPAKU3.DAT") == b"NationalHolidays=1\r\n",
                  "the choice on is not kept in ZOPAKU3.DAT")

            # The horizontal year view shows four more holidays of 2026 by law than by the
            # table and list (5/6, 7/20, 9/21, 9/22); switching repaints it at once.
            choose(display, window, "alt+n", "y")  # 年間表示(&N) → 横表示(&Y)
            year_view = display.new_window([window])
            with_law = drawn_holiday_pixels(display, year_view)
            switch(display, window)
            wait_for(lambda: 0 < len(holiday_pixels(display.screenshot(year_view))) < with_law,
                     "the year view to lose the law's holidays")
            # Without a window manager the year view may cover the main window: closed
            # first, so the main window's picture is its own.
            display.focus(year_view)
            display.key("alt+e")
            wait_for(lambda: year_view not in display.windows(), "the year view to close")
            check_july_20(display, window, on=False)
            check(program.read("ZOPAKU3.DAT") == b"NationalHolidays=0\r\n",
                  "the choice off is not kept in ZOPAKU3.DAT")

            display.focus(window)
            display.key("alt+e")
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {output}")
    finally:
        program.cleanup()

    # Preference files that are no file, too long, unreadable or garbage: the calendar
    # starts as always, with the choice off, and leaves them as they are.
    on = b"NationalHolidays=1\r\n"
    hostile = {
        "a named pipe": lambda path: os.mkfifo(path),
        "a link to /dev/zero": lambda path: os.symlink("/dev/zero", path),
        "a folder": lambda path: os.mkdir(path),
        "the line that says on before 64 MB": lambda path: (
            open(path, "wb").write(on), os.truncate(path, 64 << 20)),
        "garbage": lambda path: open(path, "wb").write(b"\x89PNG\r\n\x1a\n\x00\xff" * 100),
    }
    for name, make in hostile.items():
        program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES),
                                       "ZOPAKU2.DAT": day_list})
        try:
            path = os.path.join(program.folder, "ZOPAKU3.DAT")
            make(path)
            with Display() as display:
                program.start(display, wrapper=faketime, env=faked_env(display))
                window = display.find_window()
                check_july_20(display, window, on=False)
                display.focus(window)
                display.key("alt+e")
                code, output = program.wait_exit()
                check(code == 0, f"{name}: the program ended with {code}: {output}")
        finally:
            program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: holidays_by_law_e2e.py ZOPAKU SHIPPED_DAY_LIST")
    main(sys.argv[1], sys.argv[2])
