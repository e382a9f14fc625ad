"""The application as assistive technology sees it: its AT-SPI tree, read with pyatspi on the
session bus the test runs in (start() launches the accessibility bus on it)."""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quillbay_e2e import wait_until  # noqa: E402


def start_bus():
    """The accessibility bus for this session, answering; returns its process."""
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # An application started before the bus answers stays out of the tree for good.
    # (Asked whether the name is taken, not for the address: that would start a second one.)
    wait_until(lambda: "boolean true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"], capture_output=True, text=True).stdout,
        timeout=30, what="the accessibility bus")
    return bus


def application(name="quillbaytv"):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def _walk(obj, depth=0):
    if obj is None or depth > 60:
        return
    yield obj
    try:
        n = obj.childCount
    except Exception:
        return
    for i in range(n):
        try:
            child = obj.getChildAtIndex(i)
        except Exception:
            continue
        yield from _walk(child, depth + 1)


def focused(name="quillbaytv"):
    """(name, role name, description, [(name, role name) of its ancestors]) of the innermost
    focused object, or None. A list holding the focused box reports focus too."""
    app = application(name)
    if app is None:
        return None
    found = None
    for obj in _walk(app):
        try:
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                found = obj
        except Exception:
            continue
    if found is None:
        return None
    ancestors = []
    p = found.parent
    while p is not None and p != app:
        ancestors.append((p.name, p.getRoleName()))
        p = p.parent
    return found.name, found.getRoleName(), found.description, ancestors


def wait_focused(predicate, timeout=20, what="focused object"):
    last = [None]

    def found():
        last[0] = focused()
        return last[0] if last[0] and predicate(last[0]) else None
    try:
        return wait_until(found, timeout=timeout, interval=0.3, what=what)
    except AssertionError:
        raise AssertionError(f"{what} never came; last focused: {last[0]!r}") from None
