"""Items dropped on the application's icon arrive as its arguments: it logs the launch and runs
the drop action that the held keys or the "dropAction" setting choose (info when neither does).

The info window is found with the dropped items, and so are the list window and the rename dialog
(by their role and title, WINDOWS).
"""

import os
import re
import urllib.parse

from tavrin_e2e import fixtures
from tavrin_e2e.scenario import Scenario

LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(?P<severity>[A-Z]+)\] \S+\(\) "
                  r"(?P<file>[\w.]+):\d+ - (?P<message>.*)$")

# (case, settings, the action chosen, the window that action opens; None: the info window)
DROPS = [
    ("no setting", {}, "info", None),
    ("a list drop setting", {"dropAction": "list"}, "list", "list window"),
    ("a rename drop setting", {"dropAction": "rename"}, "rename", "rename dialog"),
]
# The role and title of each window found by them once it holds the two dropped items.
WINDOWS = {"list window": ("frame", "Items: 2"), "rename dialog": ("dialog", "Rename Items")}


class DropLaunch(Scenario):
    def logged(self, tavrin, message):
        """The full log's line with exactly this message; its format checked on the way."""
        line = tavrin.wait_for_log(" - " + message)
        match = LINE.match(line)
        self.assertIsNotNone(match, f"log line in the documented format: {line!r}")
        self.assertEqual(match["message"], message)
        return match

    def test_two_dropped_files_run_the_drop_action(self):
        for case, settings, action, window in DROPS:
            folders = self.folders()
            tree = fixtures.FixtureTree(os.path.join(folders.root, "fixtures")).make()
            report, menu = tree.items["report"], tree.items["menu"]
            # One as a path, one as a file URL (with its "é" encoded), as desktops pass them.
            arguments = [report, "file://" + urllib.parse.quote(menu)]
            listed = f"[{report}, {menu}]"
            with self.subTest(case=case), \
                    self.launched(*arguments, folders=folders, settings={"debugLogs": True, **settings}) as tavrin:
                # The paths, a bracketed list themselves, inside the brackets of this line.
                chosen = self.logged(tavrin, f"final action [{action}] with paths [{listed}]")
                self.assertEqual(chosen["severity"], "INFO")
                launch = self.logged(tavrin, f"drop launch detected. action={action} paths={listed}")
                self.assertEqual((launch["severity"], launch["file"]), ("INFO", "AppDelegate.cpp"))
                if window is None:
                    # One info window for both items, showing the first; its pop-up offers both.
                    info = tavrin.window("frame", os.path.basename(report))
                    picker = info.find("combo box", where=lambda e: e.description == "Shown item")
                    entries = [item.name for item in picker.find_all("list item")]
                    self.assertEqual(entries, [os.path.basename(report), os.path.basename(menu)])
                else:
                    # Each a window of its own, carrying the main menu.
                    tavrin.main_menu(tavrin.window(*WINDOWS[window]))
                self.assertEqual(tavrin.log("error"), "")

    def test_without_arguments_nothing_is_dropped(self):
        tavrin = self.launch(settings={"debugLogs": True})
        tavrin.wait_for_log("Application startup complete")
        tavrin.menu_window()
        self.assertFalse([line for line in tavrin.log_lines() if "drop launch" in line or "final action" in line])
