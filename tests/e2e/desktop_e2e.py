"""The calendar on a desktop as users run it, on an X server.

  desktop_e2e.py <zopaku> <help file> small_screen [scale]
      On a 1024 x 768 screen (at a scale factor, if given), with the main window saved
      in the lower right corner: the main window, both year views, the options dialog,
      the version box, the help window and the holiday editor each open wholly on the
      screen.
  desktop_e2e.py <zopaku> <help file> midnight
      Started on a clock three seconds before New Year's midnight (faketime) and left
      running: the today mark leaves 31 December while the month stays; the reset button
      then goes to January.
  desktop_e2e.py <zopaku> <help file> one_per_folder
      A second start in the same folder brings the running calendar's main window to the
      front and ends with 0; a copy in another folder runs beside it; after the first is
      killed (SIGKILL) the next start runs normally.
"""

import signal
import subprocess
import sys

from zopaku_e2e import (Display, Program, check, fail, require_tools, settings_file,
                        twips_to_pixels, wait_for)
from main_window_e2e import LINES
from windows_e2e import DAY_LIST

SCREEN = (1024, 768)


def on_screen(display, window, what):
    left, top, width, height = display.geometry(window)
    check(left >= 0 and top >= 0 and left + width <= SCREEN[0] and top + height <= SCREEN[1],
          f"the {what} at {left}, {top}, {width} x {height} is not wholly on the "
          f"{SCREEN[0]} x {SCREEN[1]} screen")


def small_screen(executable, help_bytes, scale):
    # The main window's outer corner 300 by 250 (logical) pixels from the lower right.
    logical = (SCREEN[0] // scale, SCREEN[1] // scale)
    place = [f" {(logical[0] - 300) * 15} ", f" {(logical[1] - 250) * 15} "]
    program = Program(executable, {"ZOPAKU.DAT": settings_file(place + LINES[2:]),
                                   "ZOPAKU2.DAT": DAY_LIST, "ZP_KR.HLP": help_bytes})
    env_scale = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}
    try:
        with Display(*SCREEN, dpi=96) as display:
            program.start(display, env=dict(display.env(), **env_scale))
            main = display.find_window()
            on_screen(display, main, "main window")
            known = [main]

            def open_with(window, keys, what, title=None):
                display.focus(window)
                display.key(*keys)
                new = display.new_window(known, **({"title": title} if title else {}))
                on_screen(display, new, what)
                known.append(new)
                return new

            open_with(main, ["alt+n", "t"], "vertical year view")
            open_with(main, ["alt+n", "y"], "horizontal year view")
            options = open_with(main, ["alt+o", "k"], "options dialog")
            _, _, _, height = display.geometry(options)
            menu = height - twips_to_pixels(4332) * scale

            def click_twips(window, x, y):
                display.click(window, twips_to_pixels(x) * scale, menu + twips_to_pixels(y) * scale)

            display.focus(options)
            click_twips(options, 360 + 606, 120 + 126)  # ﾊﾞｰｼﾞｮﾝ情報 (Command1)
            box = display.new_window(known, title="ゾパク暦のﾊﾞｰｼﾞｮﾝ情報")
            on_screen(display, box, "version box")
            display.focus(box)
            display.key("Escape")
            wait_for(lambda: box not in display.windows("ゾパク暦のﾊﾞｰｼﾞｮﾝ情報"),
                     "Escape to close the version box")
            display.focus(options)
            click_twips(options, 1680 + 606, 120 + 126)  # 祝祭日設定 (Command22)
            editor = display.new_window(known)
            on_screen(display, editor, "holiday editor")
            display.focus(editor)
            display.key("Escape")  # the editor closes as its close box does
            wait_for(lambda: editor not in display.windows(), "the editor to close")
            open_with(main, ["F1"], "help window", title="ゾパク暦のヘルプ")
            display.focus(options)
            display.key("Escape")  # closes the options dialog as its 終了 does
            wait_for(lambda: options not in display.windows(), "Escape to close the options")
            display.focus(main)
            display.key("alt+e")
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {output}")
    finally:
        program.cleanup()


def topmost(display, windows):
    """Which of these windows stands highest in the stacking order."""
    order = display.run("xwininfo", "-root", "-children").splitlines()  # top first
    for line in order:
        fields = line.split()
        if fields and fields[0].startswith("0x"):
            number = str(int(fields[0], 16))
            if number in windows:
                return number
    return None


def one_per_folder(executable, help_bytes, _scale):
    first = Program(executable, {"ZOPAKU.DAT": settings_file(LINES), "ZOPAKU2.DAT": DAY_LIST})
    elsewhere = Program(executable, {"ZOPAKU.DAT": settings_file(LINES)})
    try:
        with Display() as display:
            first.start(display)
            main = display.find_window()
            display.focus(main)
            display.key("alt+n", "t")
            view = display.new_window([main])
            display.focus(view)
            check(topmost(display, [main, view]) == view, "the year view is not above the main window")

            # A second start in the same folder.
            second = subprocess.run([first.executable], cwd="/", env=display.env(),
                                    capture_output=True, timeout=20)
            check(second.returncode == 0,
                  f"the second start ended with {second.returncode}: {second.stderr!r}")
            # The desktop's focus rules decide the keyboard focus; the window comes up.
            wait_for(lambda: topmost(display, [main, view]) == main,
                     "the main window to come to the front")
            check(sorted(display.windows()) == sorted([main, view]),
                  f"the second start left windows of its own: {display.windows()}")
            check(first.process.poll() is None, "the running calendar ended")

            # A copy in another folder runs beside it.
            elsewhere.start(display)
            other = display.new_window([main, view])
            display.focus(other)
            display.key("alt+e")
            code, output = elsewhere.wait_exit()
            check(code == 0, f"the copy in another folder ended with {code}: {output}")

            # Killed, the first leaves nothing that blocks the next start.
            first.process.send_signal(signal.SIGKILL)
            first.process.wait(10)
            wait_for(lambda: not display.windows(), "the killed calendar's windows to go")
            first.start(display)
            again = display.find_window()
            display.focus(again)
            display.key("alt+e")
            code, output = first.wait_exit()
            check(code == 0, f"the start after the killed one ended with {code}: {output}")
    finally:
        elsewhere.cleanup()
        first.cleanup()


def midnight(executable, _help_bytes, _scale):
    require_tools("faketime")
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES)})
    try:
        with Display() as display:
            env = display.env()
            # faketime preloads itself ahead of a sanitizer build's runtime.
            env["ASAN_OPTIONS"] = ":".join(
                filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
            program.start(display, wrapper=["faketime", "-f", "@2026-12-31 23:59:55"], env=env)
            main = display.find_window()
            before = display.drawn_screenshot(main)
            _, _, width, height = display.geometry(main)
            labels = (0, 0, width, height // 8)  # the menu bar and the year and month labels
            grid = (0, height // 4, width, height - height // 4)  # the week rows
            after = wait_for(lambda: (lambda shot: shot if shot.region(*grid) != before.region(*grid)
                                      else None)(display.screenshot(main)),
                             "the today mark to move at midnight", timeout=15, interval=0.2)
            check(after.region(*labels) == before.region(*labels),
                  "the shown month changed on its own at midnight")
            display.focus(main)
            display.key("Tab", "Tab", "Tab", "Tab", "Tab", "space")  # ﾘｾｯﾄ (Command7)
            wait_for(lambda: display.screenshot(main).region(*labels) != before.region(*labels),
                     "the reset to go to the new month")
            display.key("alt+e")
            code, output = program.wait_exit()
            check(code == 0, f"the program ended with {code}: {output}")
    finally:
        program.cleanup()


CASES = {"small_screen": small_screen, "one_per_folder": one_per_folder, "midnight": midnight}


def main(executable, help_file, case, scale="1"):
    if case not in CASES:
        fail(f"no case {case}; one of {', '.join(CASES)}")
    with open(help_file, "rb") as source:
        help_bytes = source.read()
    CASES[case](executable, help_bytes, int(scale))
    print("PASSED")


if __name__ == "__main__":
    main(*sys.argv[1:5])
