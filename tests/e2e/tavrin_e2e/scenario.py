"""The base of every scenario: fresh folders per test, the application started and ended for it,
and what it showed and logged printed when the test fails."""

import contextlib
import os
import re
import sys
import unittest

from . import accessibility
from . import app as app_module
from .app import Folders, RunningApp


def _work_root():
    root = os.environ.get("TAVRIN_E2E_WORK")
    if not root:
        raise RuntimeError("scenarios run inside the session that tests/e2e/run.py starts")
    return root


class Scenario(unittest.TestCase):
    binary = os.environ.get("TAVRIN_E2E_APP", "")

    def setUp(self):
        accessibility.initialize()  # before the application starts, so that it serves its tree at once
        name = re.sub(r"[^A-Za-z0-9_.-]+", "_", self.id().split(".", 1)[-1])
        self.work = os.path.join(_work_root(), name)
        os.makedirs(self.work, exist_ok=False)
        self._runs = []
        self._final_views = []
        self._folder_count = 0

    def folders(self, label="run"):
        """Home, configuration, data and state folders for one run of the application."""
        self._folder_count += 1
        return Folders(os.path.join(self.work, f"{label}-{self._folder_count}"))

    def launch(self, *arguments, folders=None, settings=None):
        """Starts `tavrin` with these arguments and returns it once it is on the accessibility bus."""
        folders = folders or self.folders()
        if settings is not None:
            folders.write_settings(settings)
        running = RunningApp(self.binary, folders, arguments, os.path.join(folders.root, "output.txt"))
        self._runs.append(running)  # ended at the end of the test even if it never comes up
        return running.wait_until_up()

    @contextlib.contextmanager
    def launched(self, *arguments, folders=None, settings=None):
        """`launch` for one case of several: the application is ended when the case ends."""
        running = self.launch(*arguments, folders=folders, settings=settings)
        try:
            yield running
        finally:
            self.finish(running)

    def finish(self, running):
        """Ends a run, keeping how it looked for the report should the test fail."""
        if running not in self._runs:
            return
        self._runs.remove(running)
        view = ""
        if running.running and running.root is not None:
            shot = app_module.screenshot(os.path.join(self.work, f"screen-{len(self._final_views) + 1}.png"))
            try:
                view = running.root.tree()
            except Exception as error:  # the tree of a hung application cannot be read
                view = f"<tree unreadable: {error!r}>"
            if shot:
                view += f"\nscreenshot: {shot}"
        self._final_views.append((running, view))
        running.stop()

    def tearDown(self):
        for running in list(self._runs):
            self.finish(running)

    def run(self, result=None):
        problems_before = len(result.failures) + len(result.errors) if result is not None else 0
        outcome = super().run(result)
        if result is not None and len(result.failures) + len(result.errors) > problems_before:
            for running, view in self._final_views:
                print(f"\n=== {self.id()}: {running.diagnostics()}", file=sys.stderr)
                if view:
                    print(f"--- accessibility tree at the end:\n{view}", file=sys.stderr)
        return outcome
