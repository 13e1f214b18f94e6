"""Starts the calendar on a virtual display under a private accessibility bus and prints
the accessible tree of its main window, as a screen reader's library sees it.

    python3 tests/e2e/dump_a11y_tree.py build/debug/zopaku [lines]

Each line is an element: its role, its name and, after a dash, its description.
"""

import sys

from atspi_session import AtspiSession, dump
from zopaku_e2e import Display, Program, check, wait_for, WINDOW_TITLE


def main(executable, limit=None):
    program = Program(executable)
    try:
        with Display() as display, AtspiSession(display) as bus:
            program.start(bus)
            display.find_window()
            app = bus.application(WINDOW_TITLE)
            check(app is not None, "the calendar never appeared on the accessibility bus")
            wait_for(lambda: app.childCount > 0, "the calendar's windows")
            dump(app, sys.stdout, limit=limit)
    finally:
        program.cleanup()


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None)
