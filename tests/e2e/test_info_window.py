"""A file dropped on the application's icon opens in an info window: the user reads what the file
holds, edits its type code (copied from another item) and its invisible flag, saves, and finds the
bytes on disk changed; a rename to a name that is taken is refused with nothing overwritten; a
folder of 100,000 files shows its window at once and its size when the walk ends."""

import datetime
import os
import struct
import subprocess
import time

from tavrin_e2e import accessibility, fixtures, keyboard, waiting
from tavrin_e2e.scenario import Scenario

# Dates as the window writes them: ICU's medium date and time styles, in English.
DATE_FORMAT = "%b %-d, %Y, %-I:%M:%S\u202f%p"
MODIFIED = datetime.datetime(2021, 3, 4, 5, 6, 7, tzinfo=datetime.timezone.utc)
ACCESSED = datetime.datetime(2022, 11, 12, 13, 14, 15, tzinfo=datetime.timezone.utc)


def shown_date(moment):
    return moment.strftime(DATE_FORMAT)


def finder_info(path):
    return os.getxattr(path, fixtures.FINDER_INFO)


def click(element):
    """A real click of the mouse in the middle of `element`, as a user makes it."""
    x, y, width, height = element.extents
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True, capture_output=True, timeout=30)


class InfoWindow(Scenario):
    def setUp(self):
        super().setUp()
        # The window shows dates in the host's time zone: one the test knows.
        self._zone = os.environ.get("TZ")
        os.environ["TZ"] = "UTC"

    def tearDown(self):
        super().tearDown()
        if self._zone is None:
            os.environ.pop("TZ", None)
        else:
            os.environ["TZ"] = self._zone

    def fixture_tree(self, folders):
        tree = fixtures.FixtureTree(os.path.join(folders.root, "fixtures")).make()
        if not tree.metadata_written:
            self.skipTest(f"this file system keeps no Mac metadata: {tree.metadata_problem}")
        for path in tree.items.values():
            os.utime(path, (ACCESSED.timestamp(), MODIFIED.timestamp()))
        return tree

    def info_window(self, tavrin, name):
        return tavrin.window("frame", name)

    def value(self, window, title):
        """The text of the value that the label `title` ("Kind:") names."""
        return window.find("label", where=accessibility.labelled(title)).text

    @staticmethod
    def cell_in(chooser, state):
        """The name of the first showing cell of the chooser's tree in `state`, if any."""
        for cell in chooser.find_all(where=lambda e: e.role in ("table cell", "tree item") and e.showing
                                     and state in e.states):
            return cell.name
        return None

    def make_a_name_current(self, chooser):
        """Clicks the first name the chooser's tree shows until that name is the tree's current
        cell. Type-ahead searches the current cell's column only, and while the tree still lays out
        and scrolls the folders it loads, a click aimed at a name can land on its row's type or date
        instead: typing would then search those and never find a name."""
        def clicked():
            cell = chooser.find(where=lambda e: e.role in ("table cell", "tree item") and e.showing)
            name = cell.name
            click(cell)
            try:
                return waiting.until(lambda: self.cell_in(chooser, "focused") == name, f"{name} to be current",
                                     timeout=3)
            except waiting.WaitTimeout:
                return False
        waiting.until(clicked, "a name in the chooser to be its current cell",
                      diagnostics=lambda: f"the current cell is {self.cell_in(chooser, 'focused')!r}")

    def choose_in_tree(self, tavrin, chooser, path):
        """Chooses `path` in the item chooser's tree by keyboard: each folder on the way is found by
        typing its name and opened with Right, then the item is typed and Open pressed."""
        keyboard.focus(chooser, tavrin.pid)
        self.make_a_name_current(chooser)
        parts = path.strip("/").split("/")
        for index, part in enumerate(parts):
            chooser.find(name=part, where=lambda e: e.role in ("table cell", "tree item"))
            keyboard.type_text(part)
            waiting.until(lambda: self.cell_in(chooser, "selected") == part, f"{part} to be selected by typing",
                          diagnostics=lambda: f"the current cell is {self.cell_in(chooser, 'focused')!r}")
            if index < len(parts) - 1:
                keyboard.press("Right")
                # Keys are taken in the order sent: once the folder shows open, its name's last key
                # has been taken too (the name may be selected by its first keys already).
                chooser.find(name=part, where=lambda e: e.role in ("table cell", "tree item")
                             and "expanded" in e.states, what=f"{part} to open")
                # Type-ahead joins keys taken within its interval (Qt's 400 ms) into one search, and
                # Right does not end it: the next name must start a search of its own.
                time.sleep(0.5)
        chooser.find("push button", "Open", where=lambda e: e.enabled).press()

    def test_a_dropped_file_shows_what_it_holds(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        with self.launched(tree.items["report"], folders=folders) as tavrin:
            window = self.info_window(tavrin, "Quarterly Report.txt")
            self.assertEqual(window.find("text", "Name").text, "Quarterly Report.txt")
            self.assertEqual(self.value(window, "Kind:"), "plain text document")
            self.assertEqual(window.find("combo box", where=accessibility.labelled("Type:")).name, "TEXT")
            self.assertEqual(window.find("text", "Creator code").text, "ttxt")
            # Every tag the Mac wrote shows, coloured as the item says.
            self.assertEqual(self.tag_tokens(window), ["Projekt", "Red (Red)", "Work (Blue)"])
            self.assertEqual(window.find("text", "Comments").text, "Figures for the board")
            self.assertEqual(window.find("combo box", where=accessibility.labelled("Modified:")).name,
                             shown_date(MODIFIED))
            self.assertEqual(window.find("combo box", where=accessibility.labelled("Accessed:")).name,
                             shown_date(ACCESSED))
            self.assertEqual(self.value(window, "Version:"), "<no version information available>")
            self.assertEqual(self.value(window, "Resource fork:"), "No resource fork")
            self.assertEqual(window.find("push button", "Close").name, "Close")
            self.assertEqual([e.label() for e in accessibility.unnamed_controls(window)], [])
            # A window carries the main menu: the menu window stays away.
            tavrin.main_menu(window)
            self.assertFalse([w for w in tavrin.windows() if w.showing and w.name == "Tavrin"])

        with self.launched(tree.items["tool"], folders=self.folders()) as tavrin:
            window = self.info_window(tavrin, "Converter")
            self.assertEqual(self.value(window, "Version:"), "2.4.1")
            self.assertEqual(window.find("combo box", where=accessibility.labelled("Type:")).name, "APPL")
            self.assertEqual(window.find("text", "Creator code").text, "CVRT")

    def tag_tokens(self, window):
        tags = window.find(name="Tags", where=lambda e: e.role != "label")
        return [token.text for token in tags.find_all("label")]

    def test_a_synced_tag_list_colours_the_tags_it_holds(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        fixtures.write_synced_tag_list(folders.config, [("Projekt", 3), ("Work", None)])
        with self.launched(tree.items["report"], folders=folders) as tavrin:
            window = self.info_window(tavrin, "Quarterly Report.txt")
            # The list's colours (or its lack of one) win; "Red", which it does not hold, keeps the
            # item's own colour.
            self.assertEqual(self.tag_tokens(window), ["Projekt (Purple)", "Red (Red)", "Work"])

    def test_the_date_sheets_carry_no_menu_of_their_own(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        with self.launched(tree.items["report"], folders=folders) as tavrin:
            window = self.info_window(tavrin, "Quarterly Report.txt")
            modified = window.find("combo box", where=accessibility.labelled("Modified:"))
            # "Adjust…" is the pop-up's last item, "Set…" the one above it.
            for keys, sheet_name in ((["End"], "adjuster"), (["End", "Up"], "picker")):
                keyboard.focus(window, tavrin.pid)
                # Away first: a synchronous move to where the pointer already is waits in vain.
                subprocess.run(["xdotool", "mousemove", "0", "0"], check=True, capture_output=True, timeout=30)
                click(modified)
                keyboard.press(*keys, "Return")
                sheet = tavrin.window("dialog", "Last Modified Date")
                self.assertEqual(sheet.find_all("menu bar"), [], f"the {sheet_name} is a sheet: no menu of its own")
                keyboard.press("Escape", window=sheet, pid=tavrin.pid)
                waiting.until(lambda: sheet not in tavrin.windows() or not sheet.showing, f"the {sheet_name} to close")
            tavrin.main_menu(window)

    def test_edits_are_written_when_saved(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        report = tree.items["report"]
        # The item whose type code is copied, near the top of the chooser's tree of the file system.
        source = os.path.join(os.path.dirname(self.work), "typesource.bin")
        with open(source, "wb") as f:
            f.write(b"\0")
        os.setxattr(source, fixtures.FINDER_INFO, fixtures.finder_info(b"PDF ", b"prvw"))
        before = finder_info(report)

        tavrin = self.launch(report, folders=folders)
        window = self.info_window(tavrin, "Quarterly Report.txt")
        invisible = window.find("check box", "Invisible")
        keyboard.focus(window, tavrin.pid)
        click(invisible)
        marker = window.find("image", "Invisible changed")
        waiting.until(lambda: marker.showing, "the invisible flag's marker to show")
        self.assertEqual(finder_info(report), before, "nothing is written before Save")

        window.find("push button", "Copy type code from another item").press()
        self.choose_in_tree(tavrin, tavrin.window("dialog"), source)
        type_marker = window.find("image", "Type code changed")
        waiting.until(lambda: type_marker.showing, "the type code's marker to show")
        self.assertEqual(window.find("combo box", where=accessibility.labelled("Type:")).name, "TEXT",
                         "the field shows the disk's code until the edit is saved")

        window.find("push button", "Save and Close").press()
        waiting.until(lambda: window not in tavrin.windows() or not window.showing, "the window to close")
        written = finder_info(report)
        self.assertEqual(written[0:4], b"PDF ", "the type code copied from the other item")
        self.assertEqual(written[4:8], b"ttxt", "the creator code as it was")
        (flags,) = struct.unpack(">H", written[8:10])
        self.assertTrue(flags & fixtures.INVISIBLE, f"the invisible flag is set: {written.hex()}")
        self.assertEqual(written[10:], before[10:], "the other bytes as they were")
        self.assertEqual(tavrin.log("error"), "")

    def test_a_screen_readers_toggle_edits_and_a_program_only_box_refuses_it(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin = self.launch(tree.items["report"], folders=folders)
        window = self.info_window(tavrin, "Quarterly Report.txt")
        window.find("check box", "Invisible").press("Toggle")
        marker = window.find("image", "Invisible changed")
        waiting.until(lambda: marker.showing, "the invisible flag's marker to show")
        alias = window.find("check box", "Alias")
        self.assertNotIn("Toggle", alias.actions)
        self.assertNotIn("Press", alias.actions)
        self.assertNotIn("checked", alias.states)

    def test_a_rename_to_a_taken_name_is_refused(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        report, menu = tree.items["report"], tree.items["menu"]
        with open(menu, "rb") as f:
            menu_bytes = f.read()
        tavrin = self.launch(report, folders=folders)
        window = self.info_window(tavrin, "Quarterly Report.txt")
        name = window.find("text", "Name")
        keyboard.focus(window, tavrin.pid)
        click(name)
        keyboard.press("ctrl+a", "BackSpace")
        keyboard.type_text(os.path.basename(menu))
        keyboard.press("Return")
        waiting.until(lambda: window.find("image", "Name changed").showing, "the name's marker to show")

        window.find("push button", "Apply").press()
        alert = tavrin.alert()
        message = " ".join(label.text for label in alert.find_all("label"))
        self.assertIn("Quarterly Report.txt", message)
        self.assertIn("not applied", message)
        alert.find("push button").press()
        waiting.until(lambda: alert not in tavrin.windows(), "the alert to close")

        self.assertTrue(os.path.exists(report), "the item keeps its name")
        with open(menu, "rb") as f:
            self.assertEqual(f.read(), menu_bytes, "the item that has the name is not overwritten")
        self.assertTrue(window.find("image", "Name changed").showing, "the edit stays pending")
        self.assertEqual(window.find("text", "Name").text, os.path.basename(menu))

    def test_a_folder_of_100000_files_shows_at_once_and_its_size_when_summed(self):
        folders = self.folders()
        folder = os.path.join(folders.root, "Many files")
        total = 0
        for group in range(100):
            inner = os.path.join(folder, f"group {group}")
            os.makedirs(inner)
            for index in range(1000):
                data = b"x" * ((group * 7 + index) % 50)
                with open(os.path.join(inner, f"file {index}"), "wb") as f:
                    f.write(data)
                total += len(data)

        started = time.monotonic()
        tavrin = self.launch(folder, folders=folders)
        window = self.info_window(tavrin, "Many files")
        shown = time.monotonic() - started
        size = window.find("label", where=accessibility.labelled("Size:"))
        waiting.until(lambda: size.text.endswith(" bytes used)") and size.text != "Calculating...",
                      "the folder's size", diagnostics=lambda: f"size shows {size.text!r}")
        summed = time.monotonic() - started
        used = size.text.rsplit("(", 1)[1].split(" ")[0]
        self.assertEqual(int(used.replace(",", "")), total, size.text)
        self.assertLess(shown, waiting.DEFAULT_TIMEOUT)
        print(f"\n100,000 files: window after {shown:.2f} s, size after {summed:.2f} s")
