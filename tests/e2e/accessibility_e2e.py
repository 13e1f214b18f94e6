"""The real calendar under a real AT-SPI bus on an X server: a screen reader's library
finds the month grid as a table of 7 × 7 cells and reads today's cell by its date, with
"今日" among its kinds; the focused day is today's cell and follows the arrow keys; a month
step with the keyboard shows the next month's name."""

import datetime
import sys

from atspi_session import AtspiSession, find
from zopaku_e2e import Display, Program, check, skip, wait_for, WINDOW_TITLE

WEEKDAYS = ["月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"]


def date_words(day):
    return f"{day.year}年{day.month}月{day.day}日 {WEEKDAYS[day.weekday()]}"


def main(executable):
    program = Program(executable)
    try:
        with Display() as display, AtspiSession(display) as bus:
            pyatspi = bus.atspi()
            today = datetime.date.today()
            program.start(bus)  # the display's environment, on the private bus
            window = display.find_window()
            app = bus.application(WINDOW_TITLE)
            check(app is not None, "the calendar never appeared on the accessibility bus")

            def the_table():
                return find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
            grid = wait_for(the_table, "the month grid as a table")
            table = grid.queryTable()
            check((table.nRows, table.nColumns) == (7, 7),
                  f"the grid is {table.nRows} × {table.nColumns} cells, not 7 × 7")
            if datetime.date.today() != today:
                skip("the date changed while the calendar started")
            check(grid.name == f"{today.year}年{today.month}月",
                  f"the grid is named {grid.name!r}")
            header = table.getAccessibleAt(0, 0)
            check(header.name == "日曜日", f"the first column header reads {header.name!r}")

            cells = [table.getAccessibleAt(r, c) for r in range(1, 7) for c in range(7)]
            todays = [cell for cell in cells if "今日" in (cell.description or "")]
            check(len(todays) == 1, f"{len(todays)} cells say 今日, not one")
            check(todays[0].name == date_words(today),
                  f"today's cell reads {todays[0].name!r}, expected {date_words(today)!r}")
            print(f"today's cell: {todays[0].name} — {todays[0].description}")

            # The grid has the focus at start, on today's cell; the arrow keys move it from
            # day to day, into the next month past the last day.
            display.focus(window)

            def focused_cell():
                found = the_table()
                if found is None:
                    return None
                cells = found.queryTable()
                for r in range(1, 7):
                    for c in range(7):
                        cell = cells.getAccessibleAt(r, c)
                        if cell.getState().contains(pyatspi.STATE_FOCUSED):
                            return cell.name
                return None
            wait_for(lambda: focused_cell() == date_words(today), "today's cell to be focused")
            tomorrow = today + datetime.timedelta(days=1)
            display.key("Right")
            wait_for(lambda: focused_cell() == date_words(tomorrow),
                     f"the focus to read {date_words(tomorrow)}")
            print(f"focused after Right: {focused_cell()}")
            display.key("Left")
            wait_for(lambda: focused_cell() == date_words(today), "the focus back on today")

            # Tab reaches the month + button third.
            display.key("Tab", "Tab", "Tab", "space")
            following = (today.replace(day=1) + datetime.timedelta(days=32)).replace(day=1)
            expected = f"{following.year}年{following.month}月"
            wait_for(lambda: the_table() is not None and the_table().name == expected,
                     f"the grid to be named {expected}")
            print(f"after month +: {the_table().name}")
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
