"""The preferences window, opened from the application menu: the General pane stores the start-up
and the drop action, the Drop Keys pane records a key binding with real key presses, and the next
start with those keys held and a file dropped runs the bound action, here the rename dialog,
which renames the file on disk."""

import configparser
import os
import subprocess

from tavrin_e2e import fixtures, keyboard, waiting
from tavrin_e2e.scenario import Scenario

SHEET = "Record a Key Binding"


def stored_settings(folders):
    """The settings file as the next start reads it, its values as written (no interpolation)."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(folders.settings_file)
    return dict(parser["General"]) if parser.has_section("General") else {}


def choose(popup, downs, tavrin):
    """Opens the pop-up's menu and moves `downs` items down in it (separators are skipped), as the
    arrow keys do, then takes that item."""
    popup.press("ShowMenu")
    waiting.until(lambda: any(item.showing for item in popup.find_all("list item")), f"the menu of {popup.label()}")
    keyboard.press(*(["Down"] * downs), "Return")


def click(element):
    """A real click in the middle of the element (a text field takes the keyboard focus this way)."""
    x, y, width, height = element.extents
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True, timeout=30)


class Preferences(Scenario):
    def open_preferences(self, tavrin, window=None):
        tavrin.choose_menu_item(window or tavrin.menu_window(), "Tavrin", "Preferences…")
        return tavrin.window("frame", "Preferences")

    def test_saved_settings_and_a_recorded_binding_rule_the_next_start(self):
        folders = self.folders()
        tree = fixtures.FixtureTree(os.path.join(folders.root, "fixtures")).make()
        report = tree.items["report"]
        tavrin = self.launch(folders=folders, settings={"debugLogs": True})

        # General: start with a new list window, and take dropped items to a list window.
        preferences = self.open_preferences(tavrin)
        keyboard.focus(preferences, tavrin.pid)
        startup = preferences.find("combo box", where=lambda e: "At start-up:" in e.labels)
        drop = preferences.find("combo box", where=lambda e: "Dropped items:" in e.labels)
        self.assertEqual((startup.name, drop.name), ("Do nothing", "Show them in an info window"))
        choose(startup, 1, tavrin)
        waiting.until(lambda: startup.name == "Open a new list window", "the start-up action to be chosen")
        choose(drop, 1, tavrin)
        waiting.until(lambda: drop.name == "Show them in a list window", "the drop action to be chosen")
        preferences.find("push button", "Save").press()
        waiting.until(lambda: preferences not in tavrin.windows() or not preferences.showing, "the window to close")
        settings = stored_settings(folders)
        self.assertEqual((settings.get("startupAction"), settings.get("dropAction")), ("newList", "list"))

        # Drop Keys: record option and X for Rename, then save it.
        preferences = self.open_preferences(tavrin)
        self.assertEqual(preferences.find("combo box", where=lambda e: "At start-up:" in e.labels).name,
                         "Open a new list window", "the window shows what was saved")
        preferences.find("page tab", "Drop Keys").press()
        binding = preferences.find("text", "Rename key binding")
        self.assertEqual(binding.text, "R")
        preferences.find("push button", "Record the key binding for Rename").press()
        sheet = tavrin.window("dialog", SHEET)
        keyboard.press("alt+x", window=sheet, pid=tavrin.pid)
        combination = sheet.find("text", "Key combination")
        waiting.until(lambda: combination.text == "Alt+X", "the sheet to show the keys",
                      diagnostics=lambda: f"it shows {combination.text!r}")
        keyboard.press("ctrl+q", window=sheet, pid=tavrin.pid)  # recorded, not a shortcut that quits
        waiting.until(lambda: combination.text == "Ctrl+Q", "the sheet to show the new keys")
        self.assertTrue(tavrin.running)
        keyboard.press("alt+x", window=sheet, pid=tavrin.pid)
        waiting.until(lambda: combination.text == "Alt+X", "the sheet to show the keys again")
        sheet.find("push button", "Save").press()
        waiting.until(lambda: binding.text == "Alt+X", "the field to show the recorded keys",
                      diagnostics=lambda: f"it shows {binding.text!r}")
        self.assertNotIn("dropkeys", stored_settings(folders), "recorded only: nothing is stored before Save")
        preferences.find("push button", "Save").press()
        waiting.until(lambda: "dropkeys" in stored_settings(folders), "the binding to be stored")
        # Data, not text, in the settings file's own quoting.
        self.assertEqual(stored_settings(folders)["dropkeys"],
                         r'"@ByteArray([\"rename\",{\"characters\":\"X\",\"modifiers\":2}])"')
        self.assertEqual(tavrin.log("error"), "")
        self.assertNotIn(" - keys down. [.option] - ", tavrin.log(), "the keys typed are not logged")
        tavrin.choose_menu_item(tavrin.menu_window(), "Tavrin", "Quit Tavrin")
        self.assertEqual(tavrin.wait_exit(), 0)
        self.finish(tavrin)

        # Started again with option and X held and a file dropped: the bound action runs.
        subprocess.run(["xdotool", "keydown", "alt+x"], check=True, timeout=30)
        try:
            tavrin = self.launch(report, folders=folders)
            tavrin.wait_for_log("found user drop key setting: rename")
            dialog = tavrin.window("dialog", "Rename Items")
        finally:
            subprocess.run(["xdotool", "keyup", "x", "alt"], check=True, timeout=30)
        dialog.find("label", "Items to rename: 1")

        # Rename the file by replacing a word, as a user types it.
        find = dialog.find("text", "Text to find")
        keyboard.focus(dialog, tavrin.pid)
        click(find)
        keyboard.type_text("Quarterly")
        replacement = dialog.find("text", "Replacement text")
        click(replacement)
        keyboard.type_text("Annual")
        rename = dialog.find("push button", "Rename")
        waiting.until(lambda: rename.enabled, "Rename to be enabled")
        rename.press()
        renamed = os.path.join(os.path.dirname(report), "Annual Report.txt")
        waiting.until(lambda: os.path.exists(renamed) and not os.path.exists(report), "the file to be renamed on disk")
        waiting.until(lambda: dialog not in tavrin.windows() or not dialog.showing, "the dialog to close")
        self.finish(tavrin)

        # Started with no key held, the saved start-up and drop actions run.
        moved = os.path.join(os.path.dirname(report), "Annual Report.txt")
        with self.launched(moved, folders=folders) as tavrin:
            tavrin.wait_for_log(f"final action [list] with paths [[{moved}]]")
            tavrin.window("frame", "Items: 1")
        with self.launched(folders=folders) as tavrin:
            tavrin.window("frame", "Items: 0")  # the start-up action: an empty list window

    def test_a_section_saves_alone_defaults_are_shown_and_closing_stores_nothing(self):
        folders = self.folders()
        tavrin = self.launch(folders=folders, settings={"startupAction": "none", "dropAction": "list",
                                                        "debugLogs": True})
        preferences = self.open_preferences(tavrin)
        keyboard.focus(preferences, tavrin.pid)
        startup = preferences.find("combo box", where=lambda e: "At start-up:" in e.labels)
        choose(startup, 1, tavrin)
        waiting.until(lambda: startup.name == "Open a new list window", "the start-up action to be chosen")
        # The section pop-up shows Advanced; Save stores that section only.
        choose(preferences.find("combo box", where=lambda e: "Section:" in e.labels), 2, tavrin)
        debug = preferences.find("check box", "Write debug logs (from the next start)")
        waiting.until(lambda: debug.showing, "the Advanced section to show")
        self.assertIn("checked", debug.states)
        debug.press()
        waiting.until(lambda: "checked" not in debug.states, "the box to be cleared")
        preferences.find("push button", "Save").press()
        waiting.until(lambda: stored_settings(folders).get("debugLogs") == "false", "the Advanced section to be saved")
        self.assertEqual(stored_settings(folders).get("startupAction"), "none", "the General section was not saved")

        # Closed with File > Close's key, a changed choice is not stored.
        preferences = self.open_preferences(tavrin)
        keyboard.focus(preferences, tavrin.pid)
        startup = preferences.find("combo box", where=lambda e: "At start-up:" in e.labels)
        choose(startup, 2, tavrin)
        waiting.until(lambda: startup.name == "Open a find window", "the start-up action to be chosen")
        keyboard.press("ctrl+w", window=preferences, pid=tavrin.pid)
        waiting.until(lambda: preferences not in tavrin.windows() or not preferences.showing, "the window to close")
        self.assertEqual(stored_settings(folders).get("startupAction"), "none", "closing stores nothing")

        # Use Defaults shows the built-in choices; Save then stores them.
        preferences = self.open_preferences(tavrin)
        keyboard.focus(preferences, tavrin.pid)
        drop = preferences.find("combo box", where=lambda e: "Dropped items:" in e.labels)
        self.assertEqual(drop.name, "Show them in a list window")
        preferences.find("push button", "Use Defaults").press()
        waiting.until(lambda: drop.name == "Show them in an info window", "the defaults to be shown")
        self.assertEqual(stored_settings(folders).get("dropAction"), "list", "Use Defaults stores nothing")
        preferences.find("push button", "Save").press()
        waiting.until(lambda: stored_settings(folders).get("dropAction") == "info", "the defaults to be saved")
        self.assertEqual(tavrin.log("error"), "")
