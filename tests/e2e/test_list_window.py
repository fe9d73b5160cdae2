"""A list window, as a user drives it: items dropped on the application's icon with the list drop
action open in one; a folder is expanded, a row renamed in place, names changed in case (also on a
case-insensitive exFAT volume, where one can be mounted), a row moved to the Trash, codes cleared,
several rows revealed in the file manager, and files dragged onto the list from another program.

The toolbar's Actions menu and the context menu are popups, which Qt does not publish on the
accessibility bus as children of anything; they are opened with the mouse and chosen from by their
mnemonics, as a keyboard user does, and what they did is read back from the disk and the list.
"""

import errno
import os
import shutil
import subprocess
import time
import unittest
import urllib.parse

from gi.repository import Gio, GLib

from tavrin_e2e import accessibility, dragging, fixtures, keyboard, waiting
from tavrin_e2e.scenario import Scenario

FILE_MANAGER = "org.freedesktop.FileManager1"
FILE_MANAGER_XML = """
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
    <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
    <method name="ShowItemProperties"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>
"""


def _xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, capture_output=True, timeout=30)


def click(element, button=1, holding=None):
    """A real mouse click in the middle of the element, with a modifier key held if asked."""
    x, y, width, height = element.extents
    arguments = ["mousemove", "--sync", str(x + width // 2), str(y + height // 2)]
    if holding:
        arguments += ["keydown", holding]
    arguments += ["click", str(button)]
    if holding:
        arguments += ["keyup", holding]
    _xdotool(*arguments)


class FakeFileManager:
    """The desktop's file manager on the session bus, as far as revealing goes: it notes each call."""

    def __init__(self):
        self.calls = []
        self._bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        interface = Gio.DBusNodeInfo.new_for_xml(FILE_MANAGER_XML).interfaces[0]
        self._registration = self._bus.register_object("/org/freedesktop/FileManager1", interface, self._called)
        reply = self._bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "RequestName", GLib.Variant("(su)", (FILE_MANAGER, 4)),
                                    GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10_000, None)
        if reply.unpack()[0] != 1:
            raise AssertionError(f"could not own {FILE_MANAGER}")

    def _called(self, connection, sender, path, interface, method, parameters, invocation):
        self.calls.append((method, parameters.unpack()[0]))
        invocation.return_value(None)

    def answer(self):
        """Serves the calls that came in since last asked; answers the calls so far."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return self.calls

    def close(self):
        self._bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
                            GLib.Variant("(s)", (FILE_MANAGER,)), None, Gio.DBusCallFlags.NONE, 10_000, None)
        self._bus.unregister_object(self._registration)


class ExfatVolume:
    """A small exFAT volume mounted through FUSE on a loop device: a case-insensitive disk of the
    kind Macs and Linux machines share. Raises SkipTest, saying why, where none can be mounted."""

    def __init__(self, folder):
        missing = [tool for tool in ("losetup", "mkfs.exfat", "mount.exfat-fuse") if shutil.which(tool) is None]
        if missing or os.geteuid() != 0:
            raise unittest.SkipTest("no exFAT volume can be mounted here: "
                                    + (f"missing {', '.join(missing)}" if missing else "not root"))
        self.image = os.path.join(folder, "exfat.img")
        self.mount_point = os.path.join(folder, "exfat")
        os.makedirs(self.mount_point)
        with open(self.image, "wb") as f:
            f.truncate(32 * 1024 * 1024)
        self.device = None
        try:
            subprocess.run(["mkfs.exfat", self.image], check=True, capture_output=True, timeout=60)
            self.device = subprocess.run(["losetup", "--find", "--show", self.image], check=True, capture_output=True,
                                         text=True, timeout=60).stdout.strip()
            subprocess.run(["mount.exfat-fuse", self.device, self.mount_point], check=True, capture_output=True,
                           timeout=60)
        except (subprocess.SubprocessError, OSError) as error:
            self.close()
            detail = getattr(error, "stderr", b"") or b""
            raise unittest.SkipTest(f"no exFAT volume can be mounted here: {error} {detail!r}") from None

    def close(self):
        """Unmounts (lazily, should the FUSE process be gone) and frees the loop device."""
        if os.path.ismount(self.mount_point) or _mount_is_broken(self.mount_point):
            if subprocess.run(["umount", self.mount_point], capture_output=True, timeout=60).returncode != 0:
                subprocess.run(["umount", "--lazy", self.mount_point], capture_output=True, timeout=60)
        if self.device:
            subprocess.run(["losetup", "--detach", self.device], capture_output=True, timeout=60)
            self.device = None


def _mount_is_broken(path):
    try:
        os.stat(path)
        return False
    except OSError as error:
        return error.errno == errno.ENOTCONN


class ListWindow(Scenario):
    def open_list(self, *items, folders=None):
        """The application started with `items` dropped on its icon and the list drop action."""
        tavrin = self.launch(*items, folders=folders, settings={"debugLogs": True, "dropAction": "list"})
        window = tavrin.window("frame", f"Items: {len(items)}")
        return tavrin, window

    def fixture_tree(self, folders):
        return fixtures.FixtureTree(os.path.join(folders.root, "fixtures")).make()

    def names(self, window):
        """The names shown in the list, top to bottom."""
        outline = window.find("tree", "Items")
        headers = [cell for cell in outline.children if cell.role == "table column header"]
        cells = [cell.name for cell in outline.children if cell.role == "table cell"]
        return cells[1::len(headers)]

    def wait_for_names(self, window, expected):
        return waiting.until(lambda: self.names(window) == expected, f"the list to show {expected}",
                             diagnostics=lambda: f"it shows {self.names(window)}")

    def detail(self, window, what):
        """The text of the details pane's field that says `what` ("Name", "Kind", ...)."""
        return window.find("label", where=lambda label: label.description == what).name

    def wait_for_detail(self, window, what, expected):
        """Waits until the details pane's field `what` shows `expected`: the pane follows the
        selection on its own, after the list and its title have taken it."""
        return waiting.until(lambda: self.detail(window, what) == expected, f"the details to show {what} {expected!r}",
                             diagnostics=lambda: f"{what} shows {self.detail(window, what)!r}")

    def select(self, window, name, holding=None):
        click(window.find("table cell", name), holding=holding)

    def choose_action(self, tavrin, window, mnemonic):
        """Opens the toolbar's Actions menu with the mouse and chooses an item by its mnemonic."""
        click(window.find("push button", "Actions"))
        keyboard.press(mnemonic)

    def test_dropped_items_open_in_a_list_that_says_what_each_control_is(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["folder"], tree.items["report"], tree.items["menu"], folders=folders)
        self.wait_for_names(window, ["Project", "Quarterly Report.txt", "Café menu.pdf"])
        # The first list of the session shows its first row's details.
        self.wait_for_detail(window, "Name", "Project")
        self.assertEqual(accessibility.unnamed_controls(window), [])
        self.assertIsNotNone(window.find("menu bar", "Main Menu"))
        self.assertEqual(tavrin.log("error"), "")

    def test_a_folder_expands_and_the_title_counts_its_rows(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["folder"], tree.items["report"], folders=folders)
        self.select(window, "Project")
        keyboard.press("Right", window=window, pid=tavrin.pid)
        window.find("table cell", "Plan.txt")
        # Expanding changes no state; the next redraw (here, a new selection) counts the new row.
        keyboard.press("Down", window=window, pid=tavrin.pid)
        tavrin.window("frame", "Items: 3")
        self.wait_for_detail(window, "Name", "Plan.txt")

    def test_expanding_everything_below_leaves_links_closed_and_the_window_answering(self):
        folders = self.folders()
        holder = os.path.join(folders.root, "Holder")
        os.makedirs(os.path.join(holder, "Inner", "Deeper"))
        with open(os.path.join(holder, "Inner", "Deeper", "Leaf.txt"), "w") as leaf:
            leaf.write("leaf")
        os.symlink("/", os.path.join(holder, "Everything"))
        os.symlink(holder, os.path.join(holder, "Inner", "Back"))
        tavrin, window = self.open_list(holder, folders=folders)
        self.select(window, "Holder")
        # Qt's expand-all key: every folder below opens, but neither link does.
        keyboard.press("asterisk", window=window, pid=tavrin.pid)
        below = {"Holder", "Everything", "Inner", "Back", "Deeper", "Leaf.txt"}
        waiting.until(lambda: set(self.names(window)) == below, "every row below Holder",
                      diagnostics=lambda: f"it shows {self.names(window)}")
        tavrin.window("frame", "Items: 6")
        # The window answers at once: a click selects a row and the details pane shows it.
        started = time.monotonic()
        self.select(window, "Leaf.txt")
        waiting.until(lambda: self.detail(window, "Name") == "Leaf.txt", "the details of Leaf.txt")
        self.assertLess(time.monotonic() - started, 10)
        self.assertEqual(tavrin.log("error"), "")
        # A link opens when its own row is expanded: the root folder's rows come in batches.
        self.select(window, "Everything")
        keyboard.press("Right", window=window, pid=tavrin.pid)
        waiting.until(lambda: "usr" in self.names(window), "the root folder's rows inside the link",
                      diagnostics=lambda: f"it shows {self.names(window)}")
        self.select(window, "Inner")
        waiting.until(lambda: self.detail(window, "Name") == "Inner", "the details of Inner")

    def test_a_row_is_renamed_in_place(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tool = tree.items["tool"]
        tavrin, window = self.open_list(tree.items["report"], tool, folders=folders)
        self.select(window, "Converter")
        keyboard.press("F2", window=window, pid=tavrin.pid)
        keyboard.press("ctrl+a")
        keyboard.type_text("Converter 2")
        keyboard.press("Return")
        self.wait_for_names(window, ["Quarterly Report.txt", "Converter 2"])
        renamed = os.path.join(os.path.dirname(tool), "Converter 2")
        self.assertTrue(os.path.exists(renamed))
        self.assertFalse(os.path.exists(tool))
        # What a Mac keeps about the item moved with it.
        self.assertEqual(os.getxattr(renamed, fixtures.FINDER_INFO)[0:8], b"APPLCVRT")

    def test_a_row_inside_a_folder_is_renamed_twice(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        project = tree.items["folder"]
        tavrin, window = self.open_list(project, folders=folders)
        self.select(window, "Project")
        keyboard.press("Right", window=window, pid=tavrin.pid)
        for old, new in (("Plan.txt", "Plan 2.txt"), ("Plan 2.txt", "Plan 3.txt")):
            self.select(window, old)
            keyboard.press("F2", window=window, pid=tavrin.pid)
            keyboard.press("ctrl+a")
            keyboard.type_text(new)
            keyboard.press("Return")
            waiting.until(lambda: new in self.names(window) and old not in self.names(window), f"the row named {new}",
                          diagnostics=lambda: f"it shows {self.names(window)}")
            self.assertTrue(os.path.exists(os.path.join(project, new)))
        self.assertFalse(os.path.exists(os.path.join(project, "Plan.txt")))
        self.assertNotIn("Name change failed", tavrin.log())

    def test_names_change_case(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["menu"], tree.items["report"], folders=folders)
        self.select(window, "Café menu.pdf")
        self.select(window, "Quarterly Report.txt", holding="ctrl")
        self.choose_action(tavrin, window, "u")
        self.wait_for_names(window, ["CAFÉ MENU.pdf", "QUARTERLY REPORT.txt"])
        self.assertEqual(sorted(os.listdir(tree.root)),
                         ["CAFÉ MENU.pdf", "Converter", "Invisible note.txt", "Project", "QUARTERLY REPORT.txt"])

    def test_names_change_case_on_a_case_insensitive_volume(self):
        folders = self.folders()
        volume = ExfatVolume(folders.root)
        # The FUSE process outlives its parent, so the session ends it with the application: the
        # volume is unmounted first, while the test still runs; the clean-up is for a failure.
        self.addCleanup(volume.close)
        try:
            photo = os.path.join(volume.mount_point, "Holiday Photo.JPG")
            notes = os.path.join(volume.mount_point, "notes.txt")
            for path, contents in ((photo, b"jpeg"), (notes, b"notes")):
                with open(path, "wb") as f:
                    f.write(contents)
            tavrin, window = self.open_list(photo, notes, folders=folders)
            self.select(window, "Holiday Photo.JPG")
            self.select(window, "notes.txt", holding="ctrl")
            self.choose_action(tavrin, window, "l")
            self.wait_for_names(window, ["holiday photo.JPG", "notes.txt"])
            self.assertEqual(sorted(os.listdir(volume.mount_point)), ["holiday photo.JPG", "notes.txt"])
            self.choose_action(tavrin, window, "w")
            self.wait_for_names(window, ["Holiday Photo.JPG", "Notes.txt"])
            with open(os.path.join(volume.mount_point, "Holiday Photo.JPG"), "rb") as f:
                self.assertEqual(f.read(), b"jpeg")
            self.assertEqual(sorted(os.listdir(volume.mount_point)), ["Holiday Photo.JPG", "Notes.txt"])
        finally:
            volume.close()

    def test_a_row_moved_to_the_trash_is_in_the_trash(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["report"], tree.items["menu"], folders=folders)
        self.select(window, "Quarterly Report.txt")
        window.find("push button", "Move to Trash").press()
        self.wait_for_names(window, ["Café menu.pdf"])
        self.assertFalse(os.path.exists(tree.items["report"]))
        self.assertEqual(fixtures.trash_contents(folders.data),
                         ["files/Quarterly Report.txt", "info/Quarterly Report.txt.trashinfo"])
        # The comment and tags went with it.
        self.assertIn(fixtures.FINDER_COMMENT,
                      os.listxattr(os.path.join(fixtures.trash_root(folders.data), "files", "Quarterly Report.txt")))

    def test_clearing_the_codes_zeroes_them_on_disk(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        report = tree.items["report"]
        if not tree.metadata_written:
            self.skipTest(f"this file system keeps no Mac metadata: {tree.metadata_problem}")
        tavrin, window = self.open_list(report, folders=folders)
        self.select(window, "Quarterly Report.txt")
        self.choose_action(tavrin, window, "a")
        waiting.until(lambda: os.getxattr(report, fixtures.FINDER_INFO)[4:8] == b"\0\0\0\0", "the creator code to go",
                      diagnostics=lambda: repr(os.getxattr(report, fixtures.FINDER_INFO)))
        self.assertEqual(os.getxattr(report, fixtures.FINDER_INFO)[0:4], b"TEXT")
        self.choose_action(tavrin, window, "t")
        waiting.until(lambda: os.getxattr(report, fixtures.FINDER_INFO) == bytes(32), "the type code to go",
                      diagnostics=lambda: repr(os.getxattr(report, fixtures.FINDER_INFO)))
        self.assertEqual(tavrin.log("error"), "")

    def test_several_rows_are_revealed_in_the_file_manager(self):
        file_manager = FakeFileManager()
        self.addCleanup(file_manager.close)
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["report"], tree.items["menu"], tree.items["tool"], folders=folders)
        self.select(window, "Quarterly Report.txt")
        self.select(window, "Converter", holding="ctrl")
        click(window.find("table cell", "Converter"), button=3)
        keyboard.press("o")
        calls = waiting.until(file_manager.answer, "the file manager to be asked to show the items")
        expected = ["file://" + urllib.parse.quote(tree.items[key]) for key in ("report", "tool")]
        self.assertEqual(calls, [("ShowItems", expected)])

    def test_files_dragged_from_another_program_are_added(self):
        folders = self.folders()
        tree = self.fixture_tree(folders)
        tavrin, window = self.open_list(tree.items["report"], folders=folders)
        dragged = [tree.items["tool"], tree.items["menu"]]
        with dragging.dragged(self.binary, dragged, window.find("tree", "Items")):
            self.wait_for_names(window, ["Quarterly Report.txt", "Converter", "Café menu.pdf"])
        self.assertTrue(all(os.path.exists(path) for path in dragged))
