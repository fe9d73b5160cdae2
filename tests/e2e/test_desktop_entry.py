"""The desktop entry's StartupWMClass is the class the application's windows really carry, so that
a desktop matches the running windows to the entry (its icon, its launcher)."""

import configparser
import os
import shutil
import subprocess
import unittest

from tavrin_e2e import waiting
from tavrin_e2e.scenario import Scenario

ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "org.tavrin.Tavrin.desktop")


def window_classes(pid):
    """The WM_CLASS (instance, class) of each visible X window of the process."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True,
                           timeout=30).stdout.split()
    classes = []
    for window in found:
        line = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True, text=True, timeout=30).stdout
        # WM_CLASS(STRING) = "tavrin", "Tavrin"
        if "=" in line:
            classes.append(tuple(part.strip().strip('"') for part in line.split("=", 1)[1].split(",")))
    return classes


class DesktopEntry(Scenario):
    def test_the_windows_carry_the_entrys_startup_class(self):
        if shutil.which("xprop") is None:
            raise unittest.SkipTest("xprop (x11-utils) is not installed")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(ENTRY)
        expected = entry["Desktop Entry"]["StartupWMClass"]

        tavrin = self.launch()
        tavrin.menu_window()
        classes = waiting.until(lambda: window_classes(tavrin.pid), "the application's X windows")
        self.assertTrue(all(len(c) == 2 and c[1] == expected for c in classes), classes)
