"""Hostile help files on an X server: F1 over each opens the help window at once, and
Alt+E then ends the program. The help file lies in the program's folder, where anything
that can write there can replace it.

Usage: hostile_help_e2e.py <zopaku executable>

Prints, for each file, the time from F1 to the help window and the program's resident
memory before F1 and with the window open (figures only; what is checked is that the
window comes and the program ends).
"""

import os
import sys
import time

from zopaku_e2e import Display, Program, check, wait_for
from main_window_e2e import LINES
from windows_e2e import DAY_LIST
from zopaku_e2e import settings_file

HELP_TITLE = "ゾパク暦のヘルプ"
TOPIC = b'<h2 id="20">top</h2>'


def hostile_files(folder):
    fifo = os.path.join(folder, "fifo").encode()
    return {
        "500 nested tables": b"<table><tr><td>" * 500,
        "5,000 nested tables": b"<table><tr><td>" * 5000,
        "200 KB of nested tables": b"<table><tr><td>" * (200 * 1024 // 15),
        "picture of /dev/zero": TOPIC + b'<img src="/dev/zero">',
        "picture of a pipe": TOPIC + b'<img src="' + fifo + b'">',
        "style sheet of a pipe": b'<link rel="stylesheet" href="' + fifo + b'">' + TOPIC,
        "one 4 MB word": TOPIC + b"x" * (4 * 1024 * 1024),
    }


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_case(display, executable, name):
    program = Program(executable, {"ZOPAKU.DAT": settings_file(LINES), "ZOPAKU2.DAT": DAY_LIST})
    try:
        os.mkfifo(os.path.join(program.folder, "fifo"))
        with open(os.path.join(program.folder, "ZP_KR.HLP"), "wb") as out:
            out.write(hostile_files(program.folder)[name])
        program.start(display)
        main = display.find_window()
        display.focus(main)
        time.sleep(0.3)  # settle before the memory is read
        before = resident_kib(program.process.pid)
        started = time.monotonic()
        display.key("F1")
        display.find_window(HELP_TITLE, timeout=10.0)
        answered = time.monotonic() - started
        time.sleep(0.5)  # a picture being read would keep growing meanwhile
        after = resident_kib(program.process.pid)
        print(f"{name}: help window after {answered * 1000:.0f} ms, "
              f"memory {before / 1024:.1f} -> {after / 1024:.1f} MB")
        display.focus(main)
        display.key("alt+e")
        code, output = program.wait_exit(timeout=5.0)
        check(code == 0, f"{name}: the program ended with {code}: {output}")
    finally:
        program.cleanup()


def main(executable):
    with Display() as display:
        for name in hostile_files("/"):
            run_case(display, executable, name)
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1])
