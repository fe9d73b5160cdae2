"""Processes by id, from /proc: what the driver started is found and ended by its id, never by name."""

import ctypes
import os
import signal
import time

PR_SET_CHILD_SUBREAPER = 36


def processes():
    """(pid, parent pid, process group) of every process that has not ended."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rpartition(")")[2].split()
        except OSError:
            continue
        if fields[0] != "Z":
            found.append((int(entry), int(fields[1]), int(fields[2])))
    return found


def exists(pid):
    return any(found == pid for found, _, _ in processes())


def become_child_reaper():
    """Processes orphaned below this one (the buses' helpers, anything the application leaves)
    become its children, so that they can be found and ended by process id."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def end_descendants(grace=5.0):
    """Ends every process left below this one (SIGTERM, then SIGKILL after `grace` seconds) and
    reaps them."""
    deadline = time.monotonic() + grace
    signalled = set()
    while True:
        while True:  # reap what has ended
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                pid = 0
            if pid == 0:
                break
        me = os.getpid()
        left = [pid for pid, parent, _ in processes() if parent == me]
        if not left:
            return
        hard = time.monotonic() >= deadline
        for pid in left:
            if hard or pid not in signalled:
                try:
                    os.kill(pid, signal.SIGKILL if hard else signal.SIGTERM)
                except ProcessLookupError:
                    pass
                signalled.add(pid)
        time.sleep(0.05)
