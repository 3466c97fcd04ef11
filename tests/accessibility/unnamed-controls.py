#!/usr/bin/python3
# Reads the main window of a running tessel2 from the AT-SPI bus as a screen reader does
# and lists every focusable control whose name is empty. Waits (at most $1 seconds,
# default 30) for the window to appear on the bus. Exit status: 0 when every focusable
# control has a name, 1 when one has none, 2 when the window never appeared.
#
# Debian's pyatspi is a module of the system's Python: run with /usr/bin/python3.
import sys
import time

import pyatspi

TITLE = "Tessel2"


def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        for window in application:
            if window is not None and window.name == TITLE and window.childCount > 0:
                return window
    return None


def walk(node, path, found):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        where = f"{path}/{child.getRoleName()}[{index}]"
        states = child.getState()
        if states.contains(pyatspi.STATE_FOCUSABLE):
            found.append((where, child.name, child.description))
        walk(child, where, found)


def main():
    limit = float(sys.argv[1]) if len(sys.argv) > 1 else 30.0
    deadline = time.monotonic() + limit
    window = None
    while window is None and time.monotonic() < deadline:
        try:
            window = find_window()
        except Exception:  # the bus or the application is still starting
            window = None
        if window is None:
            time.sleep(0.2)
    if window is None:
        print(f"unnamed-controls: no window \"{TITLE}\" on the AT-SPI bus within {limit:g} s")
        return 2
    found = []
    walk(window, window.getRoleName(), found)
    unnamed = [where for where, name, _ in found if not name.strip()]
    for where, name, description in found:
        print(f"{where}: {name!r}" + (f" ({description})" if description else ""))
    print(f"unnamed-controls: {len(found)} focusable controls, {len(unnamed)} without a name")
    for where in unnamed:
        print(f"  no name: {where}")
    return 1 if unnamed else 0


sys.exit(main())
