"""The find window as a user drives it: Find from the main menu, a name and an extension typed, a
search of a fixture tree in the home folder that opens a list window with the hits `find` finds,
the progress sheet counting the hits of a long search on a large generated tree, Show Results
handing them to a new list and then to the front list, and Cancel ending a long search while the
window keeps answering.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

from tavrin_e2e import fixtures, keyboard, waiting
from tavrin_e2e.app import Folders
from tavrin_e2e.scenario import Scenario

FOUND = re.compile(r"^Found: (\d+)$")
LIST_COLUMNS = 6  # icon, name, created, modified, size, location


def found_by_find(root, *tests):
    """What `find` finds below `root` (the root itself included) with these tests."""
    output = subprocess.run(["find", root, *tests, "-print0"], capture_output=True, check=True).stdout
    return sorted(os.fsdecode(path) for path in output.split(b"\0") if path)


LARGE_TREE_ENTRIES = 300_000 + 300  # with its folders


def large_tree(root, folders=100, files=1000, copies=3):
    """`folders` x `files` files with names near the longest a file system allows, so that testing
    each name takes a while, then hard-linked copies of that tree beside it (cp -al, in parallel):
    `copies` times as many entries, made in a few seconds."""
    first = os.path.join(root, "c0")
    for folder in range(folders):
        path = os.path.join(first, f"folder{folder:03d}")
        os.makedirs(path)
        for index in range(folder * files, (folder + 1) * files):
            name = f"item-{index:07d}-{'x' * 220}.txt"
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
        """Tab to the pop-up and move to `title` with the arrow keys, which pass over disabled items."""
        anchor = window.find("push button", "Search")
        self.focus(tavrin, window, anchor)
        for _ in range(40):
            if "focused" in popup.states:
                break
            keyboard.press("shift+Tab", window=window, pid=tavrin.pid)
        else:
            raise AssertionError(f"{popup.label()} never took the keyboard\n" + window.tree())
        titles = [item.name for item in popup.find_all("list item")]
        keyboard.press("Home", *["Down"] * titles.index(title), window=window, pid=tavrin.pid)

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

    def list_windows(self, tavrin):
        return [w for w in tavrin.windows() if w.role == "frame" and w.showing and w.name.startswith("Items: ")]

    def list_window(self, tavrin, count=None):
        """The one list window open, once its title counts `count` items (any, when None)."""
        def probe():
            windows = self.list_windows(tavrin)
            if len(windows) == 1 and (count is None or self.item_count(windows[0]) == count):
                return windows[0]
            return None
        return waiting.until(probe, f"one list window of {count if count is not None else 'some'} items")

    @staticmethod
    def item_count(list_window):
        return int(re.sub(r"\D", "", list_window.name))

    def settled_count(self, list_window, quiet=0.5):
        """The list's count once it has held still for `quiet` seconds: handed-on hits reach the
        list in batches as their rows are built, and nothing tells when the last has come."""
        seen = {"count": None, "since": 0.0}

        def held():
            count, now = self.item_count(list_window), time.monotonic()
            if count != seen["count"]:
                seen.update(count=count, since=now)
            return now - seen["since"] >= quiet
        waiting.until(held, "the list's count to hold still",
                      diagnostics=lambda: f"the list counts {self.item_count(list_window)}")
        return seen["count"]

    def list_rows(self, list_window, limit=None):
        """(name, location) of each row in order, or of the first `limit` rows."""
        tree = self.outline(list_window)
        kids = tree.children if limit is None else [tree.child(i) for i in range((limit + 1) * LIST_COLUMNS)]
        cells = [cell for cell in kids if cell is not None and cell.role == "table cell"]
        rows = [cells[i:i + LIST_COLUMNS] for i in range(0, len(cells) - LIST_COLUMNS + 1, LIST_COLUMNS)]
        return [(row[1].name, row[5].name) for row in rows[:limit]]

    @staticmethod
    def outline(list_window):
        """The list's outline, found without reading its rows."""
        stack = [list_window]
        while stack:
            element = stack.pop()
            if element.role == "tree" and element.name == "Items":
                return element
            if element.role not in ("tree", "table"):
                stack.extend(element.children)
        raise AssertionError("no outline in " + list_window.label())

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

        # Names containing "plan" in any case, with the extension txt; package contents skipped.
        expected = [path for path in found_by_find(folders.home, "-iname", "*plan*", "-name", "*.txt")
                    if ".app/" not in path]
        self.assertIn(tree.items["inside"], expected)
        listed = self.list_window(tavrin, len(expected))
        rows = sorted(self.list_rows(listed))
        wanted = sorted((os.path.basename(path), os.path.dirname(path)) for path in expected)
        self.assertEqual([name for name, _ in rows], [name for name, _ in wanted])
        for (name, location), (_, folder) in zip(rows, wanted):
            self.assertTrue(location.endswith(folder), f"{name} listed in {location}, found in {folder}")
        # The name searched for is remembered for the next find windows.
        waiting.until(lambda: "find-name-history=plan" in open(folders.settings_file).read(),
                      "the name history to be saved")
        self.assertEqual(tavrin.log("error"), "")

    def test_return_after_a_name_then_search_finds_that_name(self):
        folders = self.folders()
        for relative in ("report.txt", "old/report.txt", "old/report.txt.bak", "notes.txt", "Report Draft.md"):
            path = os.path.join(folders.home, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write("report\n")
        tavrin = self.launch(folders=folders, settings={"debugLogs": True})
        window = self.open_find_window(tavrin)
        home = window.find("check box", os.path.basename(folders.home))
        self.toggle(tavrin, window, home)
        waiting.until(lambda: "checked" in home.states, "the home segment to be chosen")
        self.toggle(tavrin, window, window.find("check box", "Name"))
        field = window.find("text", "Name value")
        # Return after the name, as a user ends what they type, begins another line: no empty value.
        self.type_into(tavrin, window, field, "report.txt")
        keyboard.press("Return", window=window, pid=tavrin.pid)
        window.find("push button", "Search").press()
        expected = found_by_find(folders.home, "-iname", "*report.txt*")
        self.assertEqual(len(expected), 3)
        listed = self.list_window(tavrin, len(expected))
        self.assertEqual(sorted(name for name, _ in self.list_rows(listed)),
                         sorted(os.path.basename(path) for path in expected))

        # The same line under "starts with one or more of": the names that start with it, not
        # every item of the home folder.
        kind = window.find("combo box", where=lambda e: e.description == "Kind of name test")
        self.choose(tavrin, window, kind, "starts with one or more of")
        waiting.until(lambda: kind.name == "starts with one or more of", "the starts-with test to be chosen")
        window.find("push button", "Search").press()
        starting = found_by_find(folders.home, "-iname", "report.txt*")
        waiting.until(lambda: len(self.list_windows(tavrin)) == 2, "a second list window")
        counts = sorted(self.item_count(w) for w in self.list_windows(tavrin))
        self.assertEqual(counts, sorted([len(expected), len(starting)]))
        self.assertEqual(tavrin.log("error"), "")

    def test_a_long_search_counts_its_hits_and_is_shown_or_cancelled(self):
        base = self.work
        if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
            room = os.statvfs("/dev/shm")
            # A tmpfs counts every name, hard links too, against its inodes.
            if room.f_favail > 2 * LARGE_TREE_ENTRIES:
                base = "/dev/shm"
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
        counted = waiting.until(lambda: self.sheet_count(sheet) > first and self.sheet_count(sheet),
                                "the sheet to count more hits")
        sheet.find("push button", "Show Results").press()
        waiting.until(lambda: not sheet.showing, "the sheet to go")
        # The list opens at once and takes its rows as they are built: at least the hits counted.
        listed = self.list_window(tavrin)
        shown = waiting.until(lambda: self.item_count(listed) >= counted and self.item_count(listed),
                              f"the new list to take the {counted} hits counted",
                              diagnostics=lambda: f"the list counts {self.item_count(listed)}")
        self.assertTrue(all(re.fullmatch(r"item-\d*7-x+\.txt", name) for name, _ in self.list_rows(listed, 50)))
        tavrin.wait_for_log("finished search")

        # With a list window open, the results can go to it.
        self.choose(tavrin, window, actions, "Add to the front list")
        waiting.until(lambda: actions.name == "Add to the front list", "the front-list choice")
        window.find("push button", "Search").press()
        sheet = tavrin.window("dialog", "Searching")
        waiting.until(lambda: self.sheet_count(sheet) > 0, "the sheet to count hits")
        sheet.find("push button", "Show Results").press()
        waiting.until(lambda: not sheet.showing, "the sheet to go")
        waiting.until(lambda: self.item_count(listed) > shown, "the front list to take the new hits")
        self.assertEqual(len(self.list_windows(tavrin)), 1, "no new list window")
        waiting.until(lambda: len([l for l in tavrin.log_lines() if "finished search" in l]) == 2,
                      "the second walk to end")
        grown = self.settled_count(listed)

        # Again, cancelled this time: nothing is handed on and the window answers at once.
        window.find("push button", "Search").press()
        sheet = tavrin.window("dialog", "Searching")
        waiting.until(lambda: self.sheet_count(sheet) > 0, "the sheet to count hits")
        sheet.find("push button", "Cancel").press()
        waiting.until(lambda: not sheet.showing, "the sheet to go")
        visibility = window.find("check box", "Visibility")
        self.toggle(tavrin, window, visibility)
        waiting.until(lambda: "checked" in visibility.states, "the window to take a click after Cancel", timeout=5)
        waiting.until(lambda: len([l for l in tavrin.log_lines() if "finished search" in l]) == 3,
                      "the cancelled walk to end")
        self.assertEqual(self.settled_count(listed), grown, "a cancelled search hands nothing on")
        self.assertEqual(len(self.list_windows(tavrin)), 1)
        self.assertEqual(tavrin.log("error"), "")

        # Quitting with the windows open ends the application at once.
        tavrin.choose_menu_item(window, "Tavrin", "Quit Tavrin")
        self.assertEqual(tavrin.wait_exit(timeout=15), 0)
