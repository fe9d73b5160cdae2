"""Bounded waits. Nothing in the driver waits without a limit."""

import os
import time

from gi.repository import GLib

# Generous, for a loaded machine running many tests at once; TAVRIN_E2E_WAIT changes it.
DEFAULT_TIMEOUT = float(os.environ.get("TAVRIN_E2E_WAIT", "30"))
_POLL_INTERVAL = 0.05

class WaitTimeout(AssertionError):
    pass


def until(probe, what, timeout=None, diagnostics=None, failure=WaitTimeout):
    """Calls `probe` until it returns something truthy and returns that; raises `failure` naming
    `what`, with the diagnostics, when `timeout` seconds pass first (the scenario then prints the
    application's output and logs).
    An accessibility call that fails (the application is busy or gone) counts as not yet."""
    limit = DEFAULT_TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + limit
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except GLib.Error as error:
            last_error = error.message
        if time.monotonic() >= deadline:
            break
        time.sleep(_POLL_INTERVAL)
    parts = [f"gave up after {limit:g} s waiting for {what}"]
    if last_error:
        parts.append(f"last accessibility error: {last_error}")
    if diagnostics is not None:
        parts.append(_safely(diagnostics))
    raise failure("\n".join(parts))


def _safely(provider):
    try:
        return provider()
    except Exception as error:  # a diagnostic must never hide the failure it explains
        return f"<diagnostics failed: {error!r}>"
