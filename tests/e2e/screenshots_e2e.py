"""The screenshot script on the built program: every window's picture is written, has that
window's size and shows something, and a second run gives the same bytes.

    screenshots_e2e.py SOURCE_DIR BUILD_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from zopaku_e2e import SKIP, check, fail, require_tools

# Each window's designed client size in twips, and whether a menu bar stands above it;
# the virtual display has 96 dpi, so 15 twips make a pixel. The main window's size comes
# from the shipped settings file (5976 × 4440 twips, outer).
DESIGNS = {
    "main.png":      (5976, 4440, False),
    "main_dark.png": (5976, 4440, False),
    "year_tate.png": (5892, 6132, True),
    "year_yoko.png": (8364, 5748, True),
    "options.png":   (6972, 4332, True),
    "version.png":   (3924,  912, False),
    "editor.png":    (5268, 1692, True),
    "help.png":      (7200, 6480, False),
}
MENU_BAR_MOST = 40  # pixels a menu bar may add to a window's height
FEWEST_COLOURS = 100  # an unpainted window or one without its text has far fewer


def pixels(twips):
    return int(twips / 15 + 0.5)


def run_script(source, build, output):
    """Runs the script and returns {picture: (width, height)} as it reports the windows."""
    result = subprocess.run(["sh", os.path.join(source, "scripts", "screenshots.sh"),
                             "--from", build, "--out", output],
                            capture_output=True, text=True, timeout=120)
    if result.returncode == SKIP:
        print(result.stdout, end="")
        sys.exit(SKIP)
    check(result.returncode == 0,
          f"screenshots.sh exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    reported = {}
    for line in result.stdout.splitlines():
        match = re.fullmatch(r"(\S+\.png) (\d+)x(\d+)\+\d+\+\d+", line)
        if match:
            reported[match.group(1)] = (int(match.group(2)), int(match.group(3)))
    return reported


def describe(path):
    """(width, height, distinct colours) of a PNG, as ImageMagick reads it."""
    result = subprocess.run(["identify", "-format", "%m %w %h %k", path],
                            capture_output=True, text=True, timeout=20)
    check(result.returncode == 0, f"{path} is no picture: {result.stderr.strip()}")
    kind, width, height, colours = result.stdout.split()
    check(kind == "PNG", f"{path} is {kind}, not PNG")
    return int(width), int(height), int(colours)


def check_pictures(output, reported):
    written = sorted(name for name in os.listdir(output))
    check(written == sorted(DESIGNS), f"pictures written: {written}, expected {sorted(DESIGNS)}")
    check(sorted(reported) == sorted(DESIGNS), f"windows reported: {sorted(reported)}")
    for name, (width_twips, height_twips, menu) in DESIGNS.items():
        width, height, colours = describe(os.path.join(output, name))
        check((width, height) == reported[name],
              f"{name} is {width}x{height}, its window {reported[name][0]}x{reported[name][1]}")
        check(width == pixels(width_twips), f"{name} is {width} wide, designed {pixels(width_twips)}")
        least = pixels(height_twips)
        most = least + (MENU_BAR_MOST if menu else 0)
        check(least + (1 if menu else 0) <= height <= most,
              f"{name} is {height} high, designed {least}{' and a menu bar' if menu else ''}")
        check(colours > FEWEST_COLOURS, f"{name} shows only {colours} colours")


def check_metainfo_links(source):
    """The metadata's screenshots name pictures the script writes and the sources hold."""
    metainfo = os.path.join(source, "resources", "io.github.zopaku.Zopaku.metainfo.xml")
    images = [image.text.strip() for image in ElementTree.parse(metainfo).iter("image")]
    check(images, "the metadata names no screenshot")
    for url in images:
        name = url.rsplit("/", 1)[-1]
        check(url.endswith("/docs/screenshots/" + name) and name in DESIGNS,
              f"the metadata's screenshot {url} is none of the script's pictures")
        check(os.path.isfile(os.path.join(source, "docs", "screenshots", name)),
              f"docs/screenshots/{name}, named by the metadata, is missing")


def main(source, build):
    require_tools("faketime", "identify")
    check_metainfo_links(source)
    first = tempfile.mkdtemp(prefix="zopaku-shots-1-")
    second = tempfile.mkdtemp(prefix="zopaku-shots-2-")
    try:
        check_pictures(first, run_script(source, build, first))
        run_script(source, build, second)
        for name in sorted(DESIGNS):
            with open(os.path.join(first, name), "rb") as a, \
                    open(os.path.join(second, name), "rb") as b:
                if a.read() != b.read():
                    fail(f"{name} differs between two runs")
    finally:
        shutil.rmtree(first, ignore_errors=True)
        shutil.rmtree(second, ignore_errors=True)
    print("PASSED")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
