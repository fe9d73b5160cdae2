"""One run of the real `tavrin` binary, with folders of its own, as a desktop starts it."""

import configparser
import glob
import os
import shutil
import signal
import subprocess
import time

from . import accessibility, processes, waiting

APP_ID = "org.tavrin.Tavrin"
APP_NAME = "Tavrin"


def _tail(text, lines=150):
    kept = text.splitlines()[-lines:]
    return "\n".join(kept)


class Folders:
    """The home, configuration, data, state and cache folders of one run, under `root`."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        self.config = os.path.join(root, "config")
        self.data = os.path.join(root, "data")
        self.state = os.path.join(root, "state")
        self.cache = os.path.join(root, "cache")
        for folder in (self.home, self.config, self.data, self.state, self.cache):
            os.makedirs(folder, mode=0o700, exist_ok=True)

    @property
    def settings_file(self):
        return os.path.join(self.config, APP_ID, APP_NAME + ".conf")

    @property
    def log_folder(self):
        return os.path.join(self.state, APP_ID, "logs")

    def write_settings(self, settings):
        """The user defaults the application reads at start-up (its INI file)."""
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str  # keys keep their case
        parser["General"] = {key: _ini_value(value) for key, value in settings.items()}
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        with open(self.settings_file, "w") as f:
            parser.write(f)


def _ini_value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


class RunningApp:
    """The started process; its accessibility tree (`root`), its output and its log files."""

    def __init__(self, binary, folders, arguments, output_path):
        self.folders = folders
        self.arguments = list(arguments)
        self.output_path = output_path
        env = dict(os.environ)
        env.update({
            "HOME": folders.home,
            "XDG_CONFIG_HOME": folders.config,
            "XDG_DATA_HOME": folders.data,
            "XDG_STATE_HOME": folders.state,
            "XDG_CACHE_HOME": folders.cache,
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        env.pop("SESSION_MANAGER", None)
        self._output = open(output_path, "wb")
        # A process group of its own, so that anything it leaves running can be found.
        self.process = subprocess.Popen([binary, *self.arguments], env=env, cwd=folders.root,
                                        stdin=subprocess.DEVNULL, stdout=self._output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.pid = self.process.pid
        self.root = None

    def wait_until_up(self):
        """Waits until the application is on the accessibility bus; fails if it ends first."""
        self.root = waiting.until(self._accessible_while_alive, f"{APP_NAME} (pid {self.pid}) to come up")
        return self

    def _accessible_while_alive(self):
        if self.process.poll() is not None:
            raise AssertionError(f"{APP_NAME} ended with status {self.process.returncode} before it came up\n"
                                 + self.diagnostics())
        return accessibility.find_application(self.pid)

    # -- reading it back

    def output(self):
        try:
            with open(self.output_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def log_files(self, kind):
        """The daily files of the log folder `kind` ("full" or "error"), oldest first."""
        return sorted(glob.glob(os.path.join(self.folders.log_folder, kind, "*.log")))

    def log(self, kind="full"):
        text = []
        for path in self.log_files(kind):
            with open(path, "rb") as f:
                text.append(f.read().decode("utf-8", "replace"))
        return "".join(text)

    def log_lines(self, kind="full"):
        return self.log(kind).splitlines()

    def wait_for_log(self, text, kind="full", timeout=None):
        """The first line of the log folder `kind` whose message contains `text`."""
        return waiting.until(lambda: next((line for line in self.log_lines(kind) if text in line), None),
                             f"a line containing {text!r} in the {kind} log", timeout=timeout)

    def windows(self):
        """The application's top-level windows, frames, dialogs and alerts alike."""
        return self.root.children

    def window(self, role="frame", name=None, timeout=None):
        return self.root.find_child(role, name, where=lambda e: e.showing, timeout=timeout)

    def menu_window(self, timeout=None):
        """The small window that holds only the main menu."""
        return self.root.find_child("frame", APP_NAME, where=lambda e: e.showing and e.find_all("menu bar"),
                                    timeout=timeout)

    def alert(self, name=None, timeout=None):
        """An alert or message box the application shows, optionally by its message."""
        return self.root.find_child("alert", name, where=lambda e: e.showing, timeout=timeout)

    def main_menu(self, window):
        return window.find_child("menu bar", "Main Menu")

    def choose_menu_item(self, window, menu, item):
        """Presses the item `item` of the menu titled `menu` in the main menu of `window`."""
        title = self.main_menu(window).find_child("menu item", menu)
        entry = title.find_child("popup menu").find_child("menu item", item)
        if not entry.enabled:
            raise AssertionError(f"menu item {menu} > {item} is disabled\n" + window.tree())
        entry.press()

    def diagnostics(self):
        parts = [f"--- {APP_NAME} pid {self.pid}, arguments {self.arguments}, "
                 f"{'running' if self.running else f'ended with status {self.process.returncode}'}",
                 "--- its output:", _tail(self.output()) or "(none)"]
        for kind in ("error", "full"):
            for path in self.log_files(kind):
                with open(path, "rb") as f:
                    parts += [f"--- {os.path.relpath(path, self.folders.root)}:", _tail(f.read().decode("utf-8", "replace"))]
        return "\n".join(parts)

    # -- ending it

    @property
    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=None):
        """The exit status once the process has ended; fails with its output if it does not."""
        limit = waiting.DEFAULT_TIMEOUT if timeout is None else timeout
        try:
            return self.process.wait(limit)
        except subprocess.TimeoutExpired:
            raise waiting.WaitTimeout(f"{APP_NAME} did not end within {limit:g} s\n" + self.diagnostics()) from None

    def leftover_processes(self):
        """Processes still running that this run started: members of its process group, and
        children handed to the driver (a child reaper) when their parent ended."""
        me = os.getpid()
        return sorted(pid for pid, parent, group in processes.processes()
                      if pid != me and (group == self.pid or parent == me))

    def stop(self):
        """Ends the process (and its group) if it still runs: SIGTERM, then SIGKILL."""
        if self.running:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)
        for pid in self.leftover_processes():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self._output.close()


def screenshot(path):
    """The whole X screen as a PNG, when ImageMagick's `import` is installed; the path or None."""
    if shutil.which("import") is None:
        return None
    try:
        subprocess.run(["import", "-window", "root", path], timeout=30, capture_output=True, check=True)
    except (subprocess.SubprocessError, OSError):
        return None
    return path


def wait_until_gone(pids, timeout=None):
    """Waits until none of `pids` runs any more; answers those still running at the bound."""
    limit = waiting.DEFAULT_TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + limit
    while True:
        alive = [pid for pid in pids if processes.exists(pid)]
        if not alive or time.monotonic() >= deadline:
            return alive
        time.sleep(0.05)
