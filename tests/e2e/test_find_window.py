"""The find window as a user drives it: Find from the main menu, a name and an extension typed, a
search of a fixture tree in the home folder whose hits are those `find` finds, the progress sheet
counting the hits of a long search on a large generated tree, Show Results handing them on, and
Cancel ending a long search while the window keeps answering.

The list window is not built yet: the hits handed to a new list are read from the command's
"window not available: list window" line, and with no list window open the front-list choice
cannot be chosen.
"""

import os
import re
import shutil
import subprocess
import tempfile

from tavrin_e2e import fixtures, keyboard, waiting
from tavrin_e2e.app import Folders
from tavrin_e2e.scenario import Scenario

HANDED_TO_A_NEW_LIST = "window not available: list window. items="
FOUND = re.compile(r"^Found: (\d+)$")


def found_by_find(root, *tests):
    """What `find` finds below `root` (the root itself included) with these tests."""
    output = subprocess.run(["find", root, *tests, "-print0"], capture_output=True, check=True).stdout
    return sorted(os.fsdecode(path) for path in output.split(b"\0") if path)


def large_tree(root, folders=100, files=1000, copies=10):
    """`folders` x `files` files with long names, then hard-linked copies of that tree beside it
    (cp -al, in parallel): `copies` times as many entries, made in a few seconds."""
    first = os.path.join(root, "c0")
    for folder in range(folders):
        path = os.path.join(first, f"folder{folder:03d}")
        os.makedirs(path)
        for index in range(folder * files, (folder + 1) * files):
            name = f"item-{index:07d}-{'x' * 80}.txt"
            os.close(os.open(os.path.join(path, name), os.O_CREAT | os.O_WRONLY, 0o644))
    copying = [subprocess.Popen(["cp", "-al", first, os.path.join(root, f"c{n}")]) for n in range(1, copies)]
    for process in copying:
        if process.wait() != 0:
            raise RuntimeError("cp -al failed")


class FindWindow(Scenario):
    # -- acting as a keyboard user does

    def focus(self, tavrin, window, control):
        keyboard.focus(window, tavrin.pid)
        control.grab_focus()
        waiting.until(lambda: "focused" in control.states, f"{control.label()} to have the keyboard")

    def toggle(self, tavrin, window, control):
        """Space on a focused check box or segment: a click, as the keyboard makes one."""
        self.focus(tavrin, window, control)
        keyboard.press("space", window=window, pid=tavrin.pid)

    def type_into(self, tavrin, window, control, text):
        self.focus(tavrin, window, control)
        keyboard.type_text(text, window=window, pid=tavrin.pid)

    def choose(self, tavrin, window, popup, title):
        """Opens the pop-up with the mouse and moves to `title` with the arrow keys, then Return.
        The keys pass over items that are disabled."""
        titles = [item.name for item in popup.find_all("list item")]
        keyboard.focus(window, tavrin.pid)
        x, y, width, height = popup.extents
        subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                       check=True, timeout=30, capture_output=True)
        waiting.until(lambda: any(item.showing for item in popup.find_all("list item")), "the pop-up's list to open")
        subprocess.run(["xdotool", "key", "--delay", "30", "Home", *["Down"] * titles.index(title), "Return"],
                       check=True, timeout=30, capture_output=True)

    def open_find_window(self, tavrin):
        tavrin.choose_menu_item(tavrin.menu_window(), "Find", "Find…")
        return tavrin.window("frame", "Find")

    def search_home_for(self, tavrin, window, *, name=None, pattern=None, extension=None):
        home = window.find("check box", os.path.basename(tavrin.folders.home))
        self.toggle(tavrin, window, home)
        waiting.until(lambda: "checked" in home.states, "the home segment to be chosen")
        if name is not None or pattern is not None:
            self.toggle(tavrin, window, window.find("check box", "Name"))
            if pattern is not None:
                kind = window.find("combo box", where=lambda e: e.description == "Kind of name test")
                self.choose(tavrin, window, kind, "matches pattern")
                waiting.until(lambda: kind.name == "matches pattern", "the expression test to be chosen")
            self.type_into(tavrin, window, window.find("text", "Name value"), name if pattern is None else pattern)
        if extension is not None:
            self.toggle(tavrin, window, window.find("check box", "Extension"))
            self.type_into(tavrin, window, window.find("text", "Extension value"), extension)
        # Pressed at once: what was typed reaches the search without waiting for the pause.
        window.find("push button", "Search").press()

    def handed_to_new_lists(self, tavrin):
        """The items of each hand-off to a new list, in the order they came, from the log."""
        lists = []
        for line in tavrin.log_lines():
            _, marker, rest = line.partition(" - " + HANDED_TO_A_NEW_LIST)
            if marker:
                inner = rest[1:-1]
                lists.append(inner.split(", ") if inner else [])
        return lists

    def sheet_count(self, sheet):
        label = sheet.find("label", where=lambda e: FOUND.match(e.text) is not None)
        return int(FOUND.match(label.text).group(1))

    # -- the scenarios

    def test_a_search_of_the_home_folder_finds_what_find_finds(self):
        folders = self.folders()
        tree = fixtures.FixtureTree(os.path.join(folders.home, "fixtures")).make()
        for relative in ("plans/plan-a.txt", "plans/plan-b.md", "plans/Old Plan.txt", "plans/planet.txt.bak",
                         ".config-plan.txt", "Project.app/Contents/plan.txt"):
            path = os.path.join(folders.home, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write("plan\n")
        self.assertTrue(os.path.exists(tree.items["inside"]))
        tavrin = self.launch(folders=folders, settings={"debugLogs": True})
        window = self.open_find_window(tavrin)
        self.search_home_for(tavrin, window, name="plan", extension="txt")

        tavrin.wait_for_log(HANDED_TO_A_NEW_LIST)
        # Names containing "plan" in any case, with the extension txt; package contents skipped.
        expected = [path for path in found_by_find(folders.home, "-iname", "*plan*", "-name", "*.txt")
                    if ".app/" not in path]
        self.assertEqual(sorted(self.handed_to_new_lists(tavrin)[0]), expected)
        self.assertIn(tree.items["inside"], expected)
        self.assertEqual(len(self.handed_to_new_lists(tavrin)), 1)
        # The name searched for is remembered for the next find windows.
        waiting.until(lambda: "find-name-history=plan" in open(folders.settings_file).read(),
                      "the name history to be saved")
        self.assertEqual(tavrin.log("error"), "")

    def test_a_long_search_counts_its_hits_and_is_shown_or_cancelled(self):
        base = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else self.work
        root = tempfile.mkdtemp(prefix="tavrin-e2e-find-", dir=base)
        self.addCleanup(shutil.rmtree, root, True)
        folders = Folders(root)
        large_tree(os.path.join(folders.home, "large"))
        tavrin = self.launch(folders=folders, settings={"debugLogs": True})
        window = self.open_find_window(tavrin)
        actions = window.find("combo box", where=lambda e: e.description == "Where the results go")
        # No list window is open: the keys pass over "Add to the front list".
        self.choose(tavrin, window, actions, "Add to the front list")
        waiting.until(lambda: actions.name == "Show in an info window", "the choice after the disabled one")
        self.choose(tavrin, window, actions, "Open in a new list")
        waiting.until(lambda: actions.name == "Open in a new list", "the new-list choice again")

        # Every tenth name, through an expression that each name is tested against.
        self.search_home_for(tavrin, window, pattern=r"^item-.*7-x+\.txt$")
        sheet = tavrin.window("dialog", "Searching")
        self.assertEqual(sheet.find("label", where=lambda e: e.text.startswith("Searching")).text, 'Searching "home"')
        first = self.sheet_count(sheet)
        # The hits stream in while the window draws them.
        waiting.until(lambda: self.sheet_count(sheet) > first, "the sheet to count more hits")
        sheet.find("push button", "Show Results").press()
        waiting.until(lambda: not sheet.showing, "the sheet to go")
        tavrin.wait_for_log(HANDED_TO_A_NEW_LIST)
        shown = self.handed_to_new_lists(tavrin)[0]
        self.assertGreater(len(shown), first)
        self.assertTrue(all(re.search(r"/item-\d*7-x+\.txt$", path) for path in shown))
        tavrin.wait_for_log("finished search")

        # Again, cancelled this time: nothing is handed on and the window answers at once.
        window.find("push button", "Search").press()
        sheet = tavrin.window("dialog", "Searching")
        waiting.until(lambda: self.sheet_count(sheet) > 0, "the sheet to count hits")
        sheet.find("push button", "Cancel").press()
        waiting.until(lambda: not sheet.showing, "the sheet to go")
        visibility = window.find("check box", "Visibility")
        self.toggle(tavrin, window, visibility)
        waiting.until(lambda: "checked" in visibility.states, "the window to take a click after Cancel", timeout=5)
        waiting.until(lambda: len([l for l in tavrin.log_lines() if "finished search" in l]) == 2,
                      "the cancelled walk to end")
        self.assertEqual(len(self.handed_to_new_lists(tavrin)), 1, "a cancelled search hands nothing on")
        self.assertEqual(tavrin.log("error"), "")
