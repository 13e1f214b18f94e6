"""The end of a session: SIGTERM closes the calendar as its close box does, so the place
the user moved the window to is saved; a second signal while a window asks the user
something on the way out ends the program at once."""

import signal
import sys

from zopaku_e2e import Display, Program, check, settings_file, twips_to_pixels, wait_for
from main_window_e2e import LINES


def moved_window_is_saved(executable):
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES)})
    try:
        with Display() as display:
            program.start(display)
            window = display.find_window()
            display.run("xdotool", "windowmove", "--sync", window, "300", "200")
            wait_for(lambda: display.geometry(window)[:2] == (300, 200),
                     "the window to move to 300, 200")
            program.signal(signal.SIGTERM)
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code} after SIGTERM: {output}")
        written = program.read("ZOPAKU.DAT")
        # 300 and 200 pixels at 96 dpi; the size and the colours as they were read.
        lines = written.split(b"\r\n")
        expected = [b" 4500 ", b" 3000 ", LINES[2].encode(), LINES[3].encode()]
        check(lines[:4] == expected, f"ZOPAKU.DAT begins {lines[:4]}, expected {expected}")
        check(len(lines) == 36 and lines[35] == b"", f"ZOPAKU.DAT is not 35 lines: {written!r}")
    finally:
        program.cleanup()


def second_signal_ends_at_once(executable):
    # A folder where the day-list file belongs: the editor cannot write its lists on its
    # close, and asks the user whether to go back to them.
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES)})
    program.make_folder("ZOPAKU2.DAT")
    try:
        with Display() as display:
            program.start(display)
            main = display.find_window()
            display.focus(main)
            display.key("alt+o", "k")
            options = display.new_window([main])
            open_editor(display, options)
            editor = display.new_window([main, options])
            program.signal(signal.SIGTERM)
            display.new_window([main, options, editor])  # the editor's question
            check(program.process.poll() is None, "the program ended before the question")
            program.signal(signal.SIGTERM)
            code, output = program.wait_exit()
            check(code == -signal.SIGTERM,
                  f"the program ended with {code} after the second SIGTERM: {output}")
    finally:
        program.cleanup()


def open_editor(display, options):
    """Clicks the options dialog's 祝祭日設定 button (Command22)."""
    _, _, _, height = display.geometry(options)
    menu = height - twips_to_pixels(4332)  # the dialog's client area is 4332 twips high
    display.click(options, twips_to_pixels(1680 + 1212 / 2),
                  menu + twips_to_pixels(120 + 252 / 2))


def main(executable):
    moved_window_is_saved(executable)
    second_signal_ends_at_once(executable)
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
