#!/usr/bin/python3
"""Runs one end-to-end scenario file against the built application.

    tests/e2e/run.py --app build/src/tavrin tests/e2e/test_main_menu.py [-k PATTERN]

The session is made here: a private X server (Xvfb, on a display number it picks itself, so that
parallel runs never meet), a private session bus (dbus-run-session) on which the accessibility bus
(at-spi2-core) is started on demand, and a temporary folder holding the runtime folder and every
run's home, configuration, data and state folders. The scenario file's tests then run inside that
session. Everything started is ended afterwards, by process id. Exit status: 0 passed, 1 failed,
77 skipped (the tools are not installed).
"""

import argparse
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # no compiled files in the source tree
from tavrin_e2e.processes import become_child_reaper, end_descendants  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
# The whole session, start-up and clean-up included; stays below the CTest timeout so that a
# hang is reported here, with the logs, rather than cut off silently.
SESSION_TIMEOUT = float(os.environ.get("TAVRIN_E2E_SESSION_TIMEOUT", "420"))
def missing_tools():
    missing = [tool for tool in ("Xvfb", "dbus-run-session", "xdotool") if shutil.which(tool) is None]
    if not any(os.path.exists(os.path.join(d, "dbus-1/services/org.a11y.Bus.service"))
               for d in ("/usr/share", "/usr/local/share")):
        missing.append("the accessibility bus (at-spi2-core)")
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError) as error:
        missing.append(f"the AT-SPI Python binding for {sys.executable} ({error})")
    return missing


def start_x_server(folder):
    """Xvfb on the first free display; answers the process and the display name."""
    read_end, write_end = os.pipe()
    log = open(os.path.join(folder, "xvfb.log"), "wb")
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(0.0, remaining))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            os.close(read_end)
            server.kill()
            server.wait()
            with open(os.path.join(folder, "xvfb.log"), "rb") as f:
                raise RuntimeError("Xvfb did not start:\n" + f.read().decode("utf-8", "replace"))
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def outer(arguments):
    missing = missing_tools()
    if missing:
        print("SKIPPED: end-to-end tests need " + ", ".join(missing) + " (make deps installs them)")
        return SKIPPED
    if not os.access(arguments.app, os.X_OK):
        print(f"FAILED: no application binary at {arguments.app}")
        return 1
    become_child_reaper()
    root = tempfile.mkdtemp(prefix="tavrin-e2e-")
    runtime = os.path.join(root, "runtime")
    os.makedirs(runtime, mode=0o700)
    status = 1
    server = None
    try:
        server, display = start_x_server(root)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "AT_SPI_", "XDG_", "QT_", "WAYLAND_", "XAUTHORITY"))}
        env.update({"DISPLAY": display, "XDG_RUNTIME_DIR": runtime, "HOME": os.path.join(root, "session-home"),
                    "TAVRIN_E2E_WORK": root, "TAVRIN_E2E_APP": os.path.abspath(arguments.app),
                    "PYTHONDONTWRITEBYTECODE": "1"})
        os.makedirs(env["HOME"], mode=0o700)
        inner_command = [sys.executable, os.path.abspath(__file__), "--inside", "--app", arguments.app,
                         arguments.scenario] + (["-k", arguments.k] if arguments.k else [])
        bus_log = open(os.path.join(root, "session-bus.log"), "wb")
        # The buses and their services chatter on the output they inherit: that goes to a file,
        # and the scenario reports on a copy of our standard output of its own.
        sys.stdout.flush()
        report = os.dup(1)
        env["TAVRIN_E2E_REPORT_FD"] = str(report)
        session = subprocess.Popen(["dbus-run-session", "--", *inner_command], env=env, stdin=subprocess.DEVNULL,
                                   stdout=bus_log, stderr=bus_log, pass_fds=(report,), start_new_session=True)
        os.close(report)
        try:
            status = session.wait(SESSION_TIMEOUT)
        except subprocess.TimeoutExpired:
            print(f"FAILED: the session did not end within {SESSION_TIMEOUT:g} s; everything in it is ended now")
            os.killpg(session.pid, signal.SIGTERM)
            try:
                session.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(session.pid, signal.SIGKILL)
                session.wait()
            status = 1
        bus_log.close()
    except Exception as error:
        print(f"FAILED: {error}")
        status = 1
    finally:
        sys.stdout.flush()
        if server is not None:
            server.terminate()
        end_descendants()
        if status in (0, SKIPPED) and not os.environ.get("TAVRIN_E2E_KEEP"):
            shutil.rmtree(root, ignore_errors=True)
        else:
            print(f"the session's folders (logs, outputs, screenshots) are kept in {root}")
    return status


def inner(arguments):
    become_child_reaper()
    report = int(os.environ.pop("TAVRIN_E2E_REPORT_FD"))
    os.dup2(report, 1)
    os.dup2(report, 2)  # the report and its diagnostics go out together
    os.close(report)
    module_spec = importlib.util.spec_from_file_location(
        os.path.splitext(os.path.basename(arguments.scenario))[0], arguments.scenario)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    loader = unittest.TestLoader()
    if arguments.k:
        loader.testNamePatterns = [f"*{arguments.k}*"]
    suite = loader.loadTestsFromModule(module)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    end_descendants()
    if not result.wasSuccessful():
        return 1
    ran = result.testsRun - len(result.skipped)
    return 0 if ran > 0 else SKIPPED


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True, help="the built tavrin binary")
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("-k", help="run only the tests whose name contains this")
    parser.add_argument("scenario", help="a tests/e2e/test_*.py file")
    arguments = parser.parse_args()
    sys.exit(inner(arguments) if arguments.inside else outer(arguments))


if __name__ == "__main__":
    main()
