"""The month window driven by keys and the wheel on an X server: Page Down, Home and the
wheel over the grid change the month label and the grid; a holiday of the next month shows
its colour in its cell; Ctrl+Q ends the program as 終了 does. Today is fixed at
20 January 2026 (a Tuesday) through faketime."""

import sys

from main_window_e2e import DAY_CELL, EXPECTED, LINES, SUNDAY_HEADER, header_row
from zopaku_e2e import (Display, Program, check, require_tools, settings_file, twips_to_pixels,
                        wait_for)

TODAY = "2026-01-20 12:00:00"
HOLIDAY_BACK = (255, 200, 0)  # line 28 of LINES
# The holiday list holds 18 February only: a Wednesday, in row 3 and column 3 of February
# 2026, which begins on a Sunday. In January 2026 (from a Thursday) that cell is the 14th.
DAY_LIST = (b"---\x8fj\x93\xfa---\r\n 2\x8c\x8e 18\x93\xfa\r\n"
            b"---\x8bL\x94O\x93\xfa---\r\n")
CELL = (3, 3)


def run_length(shot, x, y, dx, dy, colour):
    """How many pixels from (x, y) on, in steps of (dx, dy), have this colour."""
    n = 0
    while 0 <= x < shot.width and 0 <= y < shot.height and shot.pixel(x, y) == colour:
        n, x, y = n + 1, x + dx, y + dy
    return n


def main(executable):
    require_tools("faketime")
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES), "ZOPAKU2.DAT": DAY_LIST})
    try:
        with Display() as display:
            env = display.env()
            # faketime is preloaded before a sanitizer build's runtime; that order is fine.
            env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                         "verify_asan_link_order=0"]))
            program.start(display, wrapper=("faketime", TODAY), env=env)
            window = display.find_window()
            display.focus(window)
            january = display.drawn_screenshot(window)
            top = header_row(january)
            # The Sunday header cell gives a column's width and a row's height: its colour
            # up to the grid line on its right and below it.
            column = run_length(january, 0, top + 2, 1, 0, SUNDAY_HEADER) + 1
            row = run_length(january, 4, top, 0, 1, SUNDAY_HEADER) + 1
            check(column > 10 and row > 5, f"grid cells of {column} x {row} pixels")

            def cell_colour(shot):
                # Right of the day number, half way down: no text and no focus frame.
                r, c = CELL
                return shot.pixel(c * column + column - 6, top + r * row + row // 2)

            # The month label, between the year buttons and the month buttons.
            label = (twips_to_pixels(1560) + 2, 0, twips_to_pixels(732) - 4, top)
            grid = (0, top, january.width, january.height - top)

            def month_shown(shot):
                return shot.region(*label), shot.region(*grid)

            check(cell_colour(january) == DAY_CELL,
                  f"14 January in {cell_colour(january)}, expected the day colour {DAY_CELL}")

            display.key("Next")  # Page Down
            wait_for(lambda: display.screenshot(window).region(*label) != january.region(*label),
                     "the month label to change after Page Down")
            february = wait_for(lambda: (lambda s: s if cell_colour(s) == HOLIDAY_BACK else None)(
                display.screenshot(window)), "18 February in the holiday colour")

            display.key("Home")
            wait_for(lambda: month_shown(display.screenshot(window)) == month_shown(january),
                     "Home to show January again, label and grid")

            # One notch of the wheel towards the user over the grid: the next month.
            display.run("xdotool", "mousemove", "--sync", "--window", window,
                        str(january.width // 2), str(top + 3 * row), "click", "5")
            wait_for(lambda: month_shown(display.screenshot(window)) == month_shown(february),
                     "the wheel to show February as Page Down did")
            display.run("xdotool", "click", "4")
            wait_for(lambda: month_shown(display.screenshot(window)) == month_shown(january),
                     "the wheel turned back to show January again")

            display.key("ctrl+q")
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {output}")
        written = program.read("ZOPAKU.DAT")
        check(written == EXPECTED, f"Ctrl+Q saved ZOPAKU.DAT as {written!r}, not as 終了 does")
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
