"""A settings file whose place and size no screen can hold: the window opens on the
screen, no larger than it, and the close saves what was shown."""

import sys

from zopaku_e2e import Display, Program, check, settings_file
from main_window_e2e import LINES

HUGE = " 1000000000 "


def main(executable):
    program = Program(executable, {"ZOPAKU.DAT": settings_file([HUGE] * 4 + LINES[4:])})
    try:
        with Display(1280, 1024) as display:
            program.start(display)
            window = display.find_window(timeout=5)
            left, top, width, height = display.geometry(window)
            check(0 <= left and 0 <= top and left + width <= 1280 and top + height <= 1024,
                  f"window at {left}, {top}, {width} x {height} is not on the 1280 x 1024 screen")
            display.focus(window)
            display.key("alt+e")
            code, output = program.wait_exit(timeout=5)
            check(code == 0, f"the program ended with {code}: {output}")
        saved = program.read("ZOPAKU.DAT").split(b"\r\n")[:4]
        check(all(line.strip() != HUGE.strip().encode() for line in saved),
              f"the huge geometry was saved back: {saved}")
    finally:
        program.cleanup()
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
