"""Files dragged from another program (the drag source helper, tests/e2e/helpers/DragSource.cpp)
onto a control of the application, with the real mouse, as a user drags them from a file manager."""

import contextlib
import os
import subprocess
import tempfile
import time
import unittest

from . import waiting


def _xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, capture_output=True, timeout=30)


def _window_position(pid):
    """The top-left corner of the visible X window of process `pid`, or None while there is none."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True,
                           timeout=30).stdout.split()
    if not found:
        return None
    values = {}
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]], capture_output=True, text=True,
                              timeout=30).stdout
    for line in geometry.splitlines():
        key, _, value = line.partition("=")
        values[key] = value
    return int(values["X"]), int(values["Y"])


def drag_source(binary):
    """The helper built beside the application's binary; raises SkipTest when it is not built."""
    source = os.path.join(os.path.dirname(os.path.abspath(binary)), os.pardir, "tests", "tavrin_e2e_drag_source")
    if not os.access(source, os.X_OK):
        raise unittest.SkipTest(f"the drag source helper is not built: {source}")
    return source


@contextlib.contextmanager
def dragged(binary, files, target):
    """Drags `files` onto the middle of the accessible `target` and waits until the drop has been
    answered as a copy (the source keeps its files). The source runs on for the body of the `with`:
    the target reads the dragged data from it after the drop has been answered."""
    with tempfile.TemporaryFile() as output:
        said = lambda line: (output.seek(0), line in output.read().splitlines())[1]
        helper = subprocess.Popen([drag_source(binary), *files], stdout=output, stderr=subprocess.STDOUT)
        try:
            waiting.until(lambda: said(b"ready"), "the drag source to show")
            x, y = waiting.until(lambda: _window_position(helper.pid), "the drag source's window")
            _xdotool("mousemove", "--sync", str(x + 40), str(y + 40), "mousedown", "1")
            waiting.until(lambda: said(b"dragging"), "the drag to start")
            tx, ty, width, height = target.extents
            for step in range(1, 6):
                _xdotool("mousemove", str(x + 40 + (tx + width // 2 - x - 40) * step // 5),
                         str(y + 40 + (ty + height // 2 - y - 40) * step // 5))
                time.sleep(0.2)  # the drag's own loop takes each position in turn
            _xdotool("mouseup", "1")
            waiting.until(lambda: said(b"drag ended: copy"), "the drop to be answered",
                          diagnostics=lambda: (output.seek(0), output.read())[1].decode())
            yield
        finally:
            if helper.poll() is None:
                helper.kill()
            helper.wait(10)
