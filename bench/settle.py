"""Key press to settled window, for every window of the calendar, on a virtual X display.

Usage: settle.py ROUNDS BUILD_DIR [ZOPAKU]

Each round starts a fresh calendar (so its first openings are first openings) in a folder
of its own with the shipped help file and a day list of 500 holidays and 501 special days,
and a fresh dialog_floor, an empty QDialog opened by F1, for scale. Every window is opened
twice per round: the first opening and a later one. window_settle presses the key that
opens the window and reports the time to the last drawing into it and the CPU time the
program used meanwhile. The report gives medians and maxima over the rounds, the ratio of
the medians to the empty dialog's in the same rounds, and how many rounds went over one
60 Hz frame (16.7 ms).
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from zopaku_e2e import Display, Program, wait_for  # noqa: E402

FRAME_MS = 1000 / 60
HOLIDAY_HEADER = b"---\x8f\x6a\x8d\xd5\x93\xfa---\r\n"  # ---祝祭日--- in code page 932
SPECIAL_HEADER = b"---\x93\xc1\x92\xe8\x93\xfa---\r\n"  # ---特定日---


def day(month, number):
    return b"%2d\x8c\x8e%3d\x93\xfa\r\n" % (month, number)  # " 1月  1日"


def day_list():
    holidays = b"".join(day(i % 12 + 1, i % 28 + 1) for i in range(500))
    specials = b"".join(day(i % 12 + 1, (i + 5) % 28 + 1) for i in range(501))
    return HOLIDAY_HEADER + holidays + SPECIAL_HEADER + specials


class Session:
    def __init__(self, display, settle, pid):
        self.display, self.settle, self.pid = display, settle, pid

    def measure(self, key):
        out = self.display.run(self.settle, str(self.pid), key).split()
        return float(out[0]), float(out[1]), out[2]

    def gone(self, window):
        wait_for(lambda: window not in self.display.run(
            "xdotool", "search", "--onlyvisible", "--name", ".*").split(), "the window to close")
        time.sleep(0.1)


def calendar_round(display, settle, program):
    """{window: [(ms, cpu) first, (ms, cpu) later]} for one fresh calendar."""
    main = display.find_window()
    time.sleep(0.5)
    session = Session(display, settle, program.process.pid)
    results = {}

    def twice(name, prepare, key, close):
        results[name] = []
        for _ in range(2):
            prepare()
            ms, cpu, window = session.measure(key)
            results[name].append((ms, cpu))
            close(window)

    def from_main(*keys):
        def prepare():
            display.focus(main)
            if keys:
                display.key(*keys)
        return prepare

    def close_with(*keys):
        def close(window):
            display.focus(window)
            display.key(*keys)
            session.gone(window)
        return close

    twice("help", from_main(), "F1", close_with("Escape"))
    twice("year view (vertical)", from_main("alt+n"), "t", close_with("alt+e"))
    twice("year view (horizontal)", from_main("alt+n"), "y", close_with("alt+e"))
    twice("options dialog", from_main("alt+o"), "k", close_with("alt+e"))

    # The colour chooser and the editor open from the options dialog, opened afresh each
    # time so its focus starts on ﾊﾞｰｼﾞｮﾝ情報, then 祝祭日設定, then the first colour button.
    def in_options(*keys):
        def prepare():
            display.focus(main)
            display.key("alt+o", "k")
            options = display.new_window([main])
            time.sleep(0.5)  # a user takes that long to find the button
            display.focus(options)
            display.key(*keys)
            results["_options"] = options
        return prepare

    def close_both(*keys):
        def close(window):
            close_with(*keys)(window)
            close_with("alt+e")(results.pop("_options"))
        return close

    twice("colour chooser", in_options("Tab", "Tab"), "space", close_both("Escape"))
    twice("editor, 500 + 501 entries", in_options("Tab"), "space", close_both("alt+e"))
    return results


def floor_round(display, settle, floor):
    process = subprocess.Popen([floor], env=display.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        main = display.find_window("dialog-floor")
        time.sleep(0.5)
        session = Session(display, settle, process.pid)
        runs = []
        for _ in range(2):
            display.focus(main)
            ms, cpu, window = session.measure("F1")
            runs.append((ms, cpu))
            display.focus(window)
            display.key("Escape")
            session.gone(window)
        return {"empty QDialog": runs}
    finally:
        process.kill()
        process.wait()


def main(rounds, build, zopaku=None):
    zopaku = zopaku or os.path.join(build, "zopaku")
    settle = os.path.abspath(os.path.join(build, "bench", "window_settle"))
    floor = os.path.abspath(os.path.join(build, "bench", "dialog_floor"))
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(root, "resources", "ZP_KR.HLP"), "rb") as source:
        help_bytes = source.read()
    data = {}  # window -> opening -> [(ms, cpu)]
    with Display() as display:
        for _ in range(int(rounds)):
            program = Program(zopaku, {"ZOPAKU2.DAT": day_list(), "ZP_KR.HLP": help_bytes})
            try:
                program.start(display)
                found = calendar_round(display, settle, program)
            finally:
                program.cleanup()
            found.update(floor_round(display, settle, floor))
            for name, runs in found.items():
                for opening, run in zip(("first", "later"), runs):
                    data.setdefault(name, {}).setdefault(opening, []).append(run)

    floor_ms = {o: statistics.median(r[0] for r in data["empty QDialog"][o]) for o in ("first", "later")}
    print(f"{rounds} rounds; settled = key press to the last drawing into the new window")
    print(f"{'window':<28}{'opening':<8}{'settled ms':>11}{'max':>8}{'CPU ms':>8}"
          f"{'vs QDialog':>11}{'> 1 frame':>11}")
    for name, openings in data.items():
        for opening, runs in openings.items():
            ms = [r[0] for r in runs]
            cpu = [r[1] for r in runs]
            over = sum(1 for m in ms if m > FRAME_MS)
            print(f"{name:<28}{opening:<8}{statistics.median(ms):>11.1f}{max(ms):>8.1f}"
                  f"{statistics.median(cpu):>8.1f}{statistics.median(ms) / floor_ms[opening]:>10.1f}x"
                  f"{over:>7}/{len(runs)}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
