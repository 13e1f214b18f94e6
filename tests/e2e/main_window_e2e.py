"""The real calendar on an X server: its window's place, size and colours, the month
buttons reached with the keyboard, and the settings file its close writes."""

import sys

from zopaku_e2e import Display, Program, check, fail, ole, settings_file, wait_for

SUNDAY_HEADER = (255, 0, 0)
SATURDAY_HEADER = (0, 0, 255)
WEEKDAY_HEADER = (192, 255, 192)
DAY_CELL = (255, 255, 224)
SUNDAY_CELL = (255, 220, 220)
YEAR_LABEL = (255, 224, 192)
MONTH_LABEL = (224, 192, 255)
WINDOW_BACK = (200, 255, 255)

# 100, 100, 300 and 400 pixels at the 96 dpi of the virtual display; line 5 has none of
# the blanks the program writes around a number, so the saved file shows it was rewritten.
LINES = [
    " 1500 ", " 1500 ", " 4500 ", " 6000 ",
    str(ole(*DAY_CELL)), f" {ole(200, 200, 255)} ", f" {ole(*WEEKDAY_HEADER)} ",
    "-2147483635 ", " 0 ", " 0 ", "-2147483634 ", f" {ole(128, 128, 128)} ",
    f" {ole(128, 128, 128)} ", f" {ole(0, 0, 255)} ", f" {ole(*YEAR_LABEL)} ",
    f" {ole(0, 128, 0)} ", f" {ole(*MONTH_LABEL)} ", f" {ole(*WINDOW_BACK)} ",
    f" {ole(255, 255, 255)} ", f" {ole(*SUNDAY_HEADER)} ",
    f" {ole(255, 255, 255)} ", f" {ole(*SATURDAY_HEADER)} ",
    f" {ole(255, 0, 0)} ", f" {ole(*SUNDAY_CELL)} ", f" {ole(0, 0, 255)} ",
    f" {ole(220, 220, 255)} ", f" {ole(255, 0, 0)} ", f" {ole(255, 200, 0)} ",
    " 0 ", " 0 ", " 0 ", " 0 ", " 1 ", " 1 ", " 1 ",
]
# What the close writes: the same values, line 5 in the written form.
EXPECTED = (
    b" 1500 \r\n 1500 \r\n 4500 \r\n 6000 \r\n"
    b" 14745599 \r\n 16763080 \r\n 12648384 \r\n-2147483635 \r\n 0 \r\n 0 \r\n"
    b"-2147483634 \r\n 8421504 \r\n 8421504 \r\n 16711680 \r\n 12640511 \r\n"
    b" 32768 \r\n 16761056 \r\n 16777160 \r\n"
    b" 16777215 \r\n 255 \r\n 16777215 \r\n 16711680 \r\n 255 \r\n 14474495 \r\n"
    b" 16711680 \r\n 16768220 \r\n 255 \r\n 51455 \r\n"
    b" 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n")


def header_row(shot):
    """The first screen row, from the top, where the Sunday header cell's colour starts."""
    for y in range(shot.height):
        if shot.pixel(4, y) == SUNDAY_HEADER:
            return y
    fail("no Sunday header cell at the grid's left edge")


def main(executable):
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES),
                                   "ZOPAKU2.DAT": b"---\x8fj\x93\xfa---\r\n 1\x8c\x8e 1\x93\xfa\r\n"
                                                  b"---\x8bL\x94O\x93\xfa---\r\n"})
    try:
        with Display() as display:
            program.start(display)
            window = display.find_window()
            # The icon comes just after the first frame, drawn at every size a window
            # carries; the 256-pixel picture is for the desktop entry only.
            sizes = [f"Icon ({size} x {size})" for size in (16, 24, 32, 48, 64, 128)]
            wait_for(lambda: all(size in display.run("xprop", "-len", "100000000", "-id", window,
                                                     "_NET_WM_ICON") for size in sizes),
                     "the window's icon at every size")
            icon = display.run("xprop", "-len", "100000000", "-id", window, "_NET_WM_ICON")
            check(icon.count("Icon (") == len(sizes), "the window's icon has sizes it should not")
            check(display.geometry(window) == (100, 100, 400, 300),
                  f"window at {display.geometry(window)}, expected (100, 100, 400, 300)")

            shot = display.screenshot(window)
            row = header_row(shot) + 3
            header = shot.region(0, row, shot.width, 1)
            for colour, what in ((WEEKDAY_HEADER, "weekday"), (SATURDAY_HEADER, "Saturday")):
                check(colour in header, f"no {what} header colour {colour} in the header row")
            monday = header.index(WEEKDAY_HEADER) + 3
            check(4 < monday < header.index(SATURDAY_HEADER),
                  "the header cells are not Sunday, weekdays, Saturday from left to right")
            days = shot.height - row
            check(SUNDAY_CELL in shot.region(4, row, 1, days), "no Sunday cell colour")
            check(DAY_CELL in shot.region(monday, row, 1, days), "no Monday cell colour")
            top_row = shot.region(0, 0, shot.width, row)
            for colour, what in ((YEAR_LABEL, "year label"), (MONTH_LABEL, "month label"),
                                 (WINDOW_BACK, "window background")):
                check(colour in top_row, f"no {what} colour {colour} above the grid")
            grid = (0, row, shot.width, days)

            # The grid has the focus at start; Tab reaches the month + button third.
            display.focus(window)
            display.key("Tab", "Tab", "Tab", "space", "space")
            today = shot.region(*grid)
            wait_for(lambda: display.screenshot(window).region(*grid) != today,
                     "the grid to change after stepping the month")
            # On to the reset button, two further: today's month again.
            display.key("Tab", "Tab", "space")
            wait_for(lambda: display.screenshot(window).region(*grid) == today,
                     "the grid to show today's month again after the reset")

            display.key("alt+e")  # the 終了 menu item closes the window as its close box does
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {output}")
        written = program.read("ZOPAKU.DAT")
        check(written == EXPECTED, f"ZOPAKU.DAT written as {written!r}, expected {EXPECTED!r}")
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
