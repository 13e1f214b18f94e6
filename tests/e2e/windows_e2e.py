"""Each of the calendar's other windows on an X server, reached through the real menus,
keys and buttons: the options dialog, the holiday editor, the help window and a year view.

Usage: windows_e2e.py <zopaku executable> <help file> options|editor|help|year_view|wide_year_view
"""

import os
import sys

from zopaku_e2e import (Display, Program, check, fail, settings_file, twips_to_pixels,
                        wait_for)
from main_window_e2e import LINES, SUNDAY_HEADER

HOLIDAY_HEADER = b"---\x8f\x6a\x8d\xd5\x93\xfa---\r\n"  # ---祝祭日--- in code page 932
SPECIAL_HEADER = b"---\x93\xc1\x92\xe8\x93\xfa---\r\n"  # ---特定日---
NEW_YEAR = b" 1\x8c\x8e 1\x93\xfa\r\n"  # 1月 1日
DAY_LIST = HOLIDAY_HEADER + NEW_YEAR + SPECIAL_HEADER


def menu_height(display, window, client_height_twips):
    """The height of a window's menu bar: what its client area leaves of the window."""
    return display.geometry(window)[3] - twips_to_pixels(client_height_twips)


def open_options(display, main):
    display.focus(main)
    display.key("alt+o", "k")  # オプション → カラー設定
    return display.new_window([main])


def options_changes_a_typeface(display, program):
    main = display.find_window()
    options = open_options(display, main)
    # Check1, the year label's typeface, stands in the font frame at 120, 3480 twips.
    menu = menu_height(display, options, 4332)
    display.click(options, twips_to_pixels(120 + 120 + 300),
                  menu + twips_to_pixels(3480 + 240 + 372 / 2))
    display.focus(main)
    display.key("alt+e")  # the main window's 終了 closes the dialog too
    code, output = program.wait_exit()
    check(code == 0, f"the program ended with {code}: {output}")
    lines = program.read("ZOPAKU.DAT").split(b"\r\n")
    check(lines[32] == b" 1 ", f"ZOPAKU.DAT line 33 is {lines[32]!r}, expected b' 1 '")
    check(lines[33:35] == [b" 0 ", b" 0 "], f"lines 34 and 35 changed: {lines[33:35]}")


def editor_adds_a_holiday(display, program):
    main = display.find_window()
    options = open_options(display, main)
    menu = menu_height(display, options, 4332)
    display.click(options, twips_to_pixels(1680 + 1212 / 2),
                  menu + twips_to_pixels(120 + 252 / 2))  # 祝祭日設定 (Command22)
    editor = display.new_window([main, options])
    display.focus(editor)
    # The holiday list has the focus; before it stand its 追加 button and its date box.
    # Enter in the date box presses 追加.
    display.key("shift+Tab", "shift+Tab", "0", "8", "2", "0", "Return")
    display.key("alt+e")  # the editor's 終了 writes its lists
    wait_for(lambda: editor not in display.windows(), "the editor to close")
    expected = HOLIDAY_HEADER + NEW_YEAR + b" 8\x8c\x8e 20\x93\xfa\r\n" + SPECIAL_HEADER
    written = program.read("ZOPAKU2.DAT")
    check(written == expected, f"ZOPAKU2.DAT written as {written!r}, expected {expected!r}")
    display.focus(main)
    display.key("alt+e")
    code, output = program.wait_exit()
    check(code == 0, f"the program ended with {code}: {output}")


def f1_opens_help(display, program):
    main = display.find_window()
    display.focus(main)
    display.key("F1")
    help_window = display.find_window("ゾパク暦のヘルプ")
    _, _, width, height = display.geometry(help_window)
    check(width > 100 and height > 100, f"the help window is only {width} x {height}")
    display.focus(main)
    display.key("alt+e")  # the main window's close closes help as well
    code, output = program.wait_exit()
    check(code == 0, f"the program ended with {code}: {output}")


def areas_of(shot, colour, smallest):
    """How many separate areas of at least `smallest` pixels have exactly this colour."""
    seen = bytearray(shot.width * shot.height)
    areas = 0
    for start in range(shot.width * shot.height):
        if seen[start] or shot.pixel(start % shot.width, start // shot.width) != colour:
            continue
        size, stack = 0, [start]
        seen[start] = 1
        while stack:
            at = stack.pop()
            size += 1
            x, y = at % shot.width, at // shot.width
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= nx < shot.width and 0 <= ny < shot.height:
                    near = ny * shot.width + nx
                    if not seen[near] and shot.pixel(nx, ny) == colour:
                        seen[near] = 1
                        stack.append(near)
        if size >= smallest:
            areas += 1
    return areas


def year_view_shows_twelve_months(display, program, key="t", width_twips=5892,
                                  height_twips=6132):
    main = display.find_window()
    display.focus(main)
    display.key("alt+n", key)  # 年間表示 → 縦表示 (T) or 横表示 (Y)
    view = display.new_window([main])
    _, _, width, height = display.geometry(view)
    # The view's client area in twips, under its menu bar.
    check(width == twips_to_pixels(width_twips) and height > twips_to_pixels(height_twips),
          f"the year view is {width} x {height}")
    # Each month's grid has one Sunday header cell in the file's Sunday header colour.
    shot = wait_for(lambda: (lambda s: s if areas_of(s, SUNDAY_HEADER, 30) == 12 else None)(
        display.screenshot(view)), "twelve Sunday header cells in the year view")
    check(shot is not None, "no screenshot")
    display.focus(main)
    display.key("alt+e")
    code, output = program.wait_exit()
    check(code == 0, f"the program ended with {code}: {output}")


def wide_year_view_shows_twelve_months(display, program):
    year_view_shows_twelve_months(display, program, "y", 8364, 5748)


CASES = {
    "options": options_changes_a_typeface,
    "editor": editor_adds_a_holiday,
    "help": f1_opens_help,
    "year_view": year_view_shows_twelve_months,
    "wide_year_view": wide_year_view_shows_twelve_months,
}


def main(executable, help_file, case):
    if case not in CASES:
        fail(f"no case {case}; one of {', '.join(CASES)}")
    with open(help_file, "rb") as source:
        help_bytes = source.read()
    # Typefaces all mincho (line 33 to 35 " 0 "), so a click on Check1 shows in line 33.
    lines = LINES[:32] + [" 0 ", " 0 ", " 0 "] if case == "options" else LINES
    program = Program(executable, {"ZOPAKU.DAT": settings_file(lines), "ZOPAKU2.DAT": DAY_LIST,
                                   "ZP_KR.HLP": help_bytes})
    try:
        with Display() as display:
            program.start(display)
            CASES[case](display, program)
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(*sys.argv[1:4])
