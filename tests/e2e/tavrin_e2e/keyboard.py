"""Real key events through the X server's XTest extension (xdotool), as a user's keyboard sends them.

Xvfb runs no window manager, so nothing gives a new window the keyboard focus: `focus` hands it to
the window of an accessible frame or alert itself (XSetInputFocus) and waits until the application
reports that window active, before any key is sent.
"""

import subprocess

from . import waiting

_COMMAND_TIMEOUT = 30
_KEY_DELAY_MS = "30"


def _xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=_COMMAND_TIMEOUT)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def _window_ids(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                            text=True, timeout=_COMMAND_TIMEOUT)
    return result.stdout.split()  # none found exits 1 with no output


def _geometry(window_id):
    values = {}
    for line in _xdotool("getwindowgeometry", "--shell", window_id).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values.get("X"), values.get("Y"), values.get("WIDTH"), values.get("HEIGHT")


def focus(window, pid):
    """Gives the keyboard to the X window showing the accessible `window` (a frame, dialog or
    alert of the application `pid`) and waits until it is the active window."""
    if "active" in window.states:
        return

    def matching_window():
        x, y, width, height = window.extents
        for window_id in _window_ids(pid):
            if _geometry(window_id) == (x, y, width, height):
                return window_id
        return None

    window_id = waiting.until(matching_window, f"the X window of {window.label()}")
    _xdotool("windowfocus", "--sync", window_id)
    waiting.until(lambda: "active" in window.states, f"{window.label()} to become active")


def press(*keys, window=None, pid=None):
    """Presses each key combination in turn ("Return", "ctrl+q"), into `window` when given."""
    if window is not None:
        focus(window, pid)
    _xdotool("key", "--clearmodifiers", "--delay", _KEY_DELAY_MS, "--", *keys)


def type_text(text, window=None, pid=None):
    """Types `text` character by character into the focused control of `window`."""
    if window is not None:
        focus(window, pid)
    _xdotool("type", "--clearmodifiers", "--delay", _KEY_DELAY_MS, "--", text)
