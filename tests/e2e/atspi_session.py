"""A private accessibility bus for end-to-end tests: a D-Bus session bus of its own, the
AT-SPI bus launcher on it, and pyatspi talking to both.

Use it inside a Display: with AtspiSession(display) as bus: ..., start the program with
bus.env(), then bus.atspi() gives the pyatspi module. The test is skipped, saying why,
where the buses or pyatspi are not at hand.
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import time

from zopaku_e2e import skip

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SYSTEM_PYTHON = "/usr/bin/python3"


def use_python_with_pyatspi():
    """pyatspi is packaged for the system's Python; a test started by another Python is
    started again by that one, or skipped where it has none."""
    if importlib.util.find_spec("pyatspi") is not None:
        return
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and \
            os.access(SYSTEM_PYTHON, os.X_OK):
        probe = subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True)
        if probe.returncode == 0:
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    skip("pyatspi is not installed (Debian's python3-pyatspi; scripts/setup.sh installs it)")


class AtspiSession:
    """A session bus with the accessibility bus launched on it, stopped on exit."""

    def __init__(self, display):
        self.display = display
        self.bus = None
        self.launcher = None
        self.address = None

    def __enter__(self):
        use_python_with_pyatspi()
        for tool in ("dbus-daemon", "dbus-send"):
            if shutil.which(tool) is None:
                skip(f"{tool} is missing (Debian's dbus; scripts/setup.sh installs it)")
        if not os.access(BUS_LAUNCHER, os.X_OK):
            skip(f"{BUS_LAUNCHER} is missing (Debian's at-spi2-core)")
        try:
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.display.env())
        except OSError as error:
            skip(f"the session bus cannot start: {error}")
        self.address = self.bus.stdout.readline().decode().strip()
        if not self.address:
            self.__exit__(None, None, None)
            skip("the session bus did not start (no address reported)")
        self.launcher = subprocess.Popen(
            [BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], env=self.env(),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env(), capture_output=True, text=True)
            if reply.returncode == 0 and "unix:" in reply.stdout:
                break
            if time.monotonic() > deadline or self.launcher.poll() is not None:
                self.__exit__(None, None, None)
                skip("the accessibility bus did not start")
            time.sleep(0.05)
        # pyatspi connects with the environment of this process when first imported.
        os.environ.update({"DBUS_SESSION_BUS_ADDRESS": self.address,
                           "DISPLAY": self.display.name})
        return self

    def __exit__(self, *exc):
        for process in (self.launcher, self.bus):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        return False

    def env(self):
        """The display's environment on this bus, with Qt's accessibility switched on."""
        env = self.display.env()
        env.pop("NO_AT_BRIDGE", None)
        env.update({"DBUS_SESSION_BUS_ADDRESS": self.address,
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
        return env

    @staticmethod
    def atspi():
        import pyatspi
        return pyatspi

    def application(self, name, timeout=10.0):
        """The accessible application of that name, once it has registered on the bus."""
        pyatspi = self.atspi()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == name:
                    return app
            time.sleep(0.1)
        return None


def find(root, predicate, depth=0):
    """The first accessible under root (root included) for which predicate holds."""
    if root is None or depth > 40:
        return None
    if predicate(root):
        return root
    for index in range(root.childCount):
        found = find(root.getChildAtIndex(index), predicate, depth + 1)
        if found is not None:
            return found
    return None


def dump(root, out, depth=0, limit=None):
    """Writes the tree under root, one line an element: role, name and description."""
    lines = 0
    stack = [(root, 0)]
    while stack:
        node, level = stack.pop()
        if node is None:
            continue
        description = f" — {node.description}" if node.description else ""
        out.write(f"{'  ' * level}{node.getRoleName()}: {node.name!r}{description}\n")
        lines += 1
        if limit is not None and lines >= limit:
            return
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        stack.extend((child, level + 1) for child in reversed(children))
