"""The application as assistive technology sees it: its AT-SPI tree, read with pyatspi on the
session bus the test runs in (start() launches the accessibility bus on it)."""
import os
import subprocess
import time

import pyatspi


def start_bus():
    """The accessibility bus for this session; returns its process."""
    return subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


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
    end = time.time() + timeout
    last = None
    while time.time() < end:
        last = focused()
        if last and predicate(last):
            return last
        time.sleep(0.3)
    raise AssertionError(f"{what} never came; last focused: {last!r}")
