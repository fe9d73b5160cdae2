"""The rename dialog as a user drives it, opened by dropping two files and a folder with the rename
drop action: it counts and renames the kinds of item chosen under "Rename:", says in its warning
area what Rename still needs, and a rule that makes a name no item can have keeps it open, naming
the item and the reason, with nothing moved.
"""

import os
import subprocess

from tavrin_e2e import keyboard, waiting
from tavrin_e2e.scenario import Scenario


def click(element):
    """A real click in the middle of the element (a text field takes the keyboard focus this way)."""
    x, y, width, height = element.extents
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True, timeout=30)


class RenameDialog(Scenario):
    def type_into(self, tavrin, dialog, field, text):
        keyboard.focus(dialog, tavrin.pid)
        click(field)
        waiting.until(lambda: "focused" in field.states, f"{field.label()} to have the keyboard")
        keyboard.press("ctrl+a", window=dialog, pid=tavrin.pid)
        keyboard.type_text(text, window=dialog, pid=tavrin.pid)

    def warning(self, dialog):
        """The warning area's text, or "" while none shows."""
        labels = dialog.find_all("label", where=lambda e: e.showing and e.text.startswith(("Type", "\u201C", "None")))
        return labels[0].text if labels else ""

    def test_a_refused_name_keeps_the_dialog_open_and_the_chosen_kinds_are_renamed(self):
        folders = self.folders()
        drop = os.path.join(folders.home, "drop")
        os.makedirs(os.path.join(drop, "Bananas"))
        paths = [os.path.join(drop, name) for name in ("apple.txt", "banana.txt", "Bananas")]
        for path in paths[:2]:
            with open(path, "w") as f:
                f.write("fruit\n")
        tavrin = self.launch(*paths, folders=folders, settings={"dropAction": "rename"})
        dialog = tavrin.window("dialog", "Rename Items")
        dialog.find("label", "Items to rename: 2")  # files, as "Rename:" starts
        rename = dialog.find("push button", "Rename")
        waiting.until(lambda: self.warning(dialog).startswith("Type the text to find"),
                      "the warning to say what Rename needs")
        self.assertFalse(rename.enabled)

        self.type_into(tavrin, dialog, dialog.find("text", "Text to find"), "an")
        self.type_into(tavrin, dialog, dialog.find("text", "Replacement text"), "x/y")
        waiting.until(lambda: rename.enabled, "Rename to be enabled")
        rename.press()
        waiting.until(lambda: "\u201Cbanana.txt\u201D cannot be given its new name" in self.warning(dialog),
                      "the dialog to name the refused item")
        self.assertIn("\u201C/\u201D", self.warning(dialog))
        self.assertTrue(dialog.showing)
        self.assertEqual(sorted(os.listdir(drop)), ["Bananas", "apple.txt", "banana.txt"], "nothing moved")

        # Files and folders, with a name they can take: the folder is counted and renamed too.
        kinds = dialog.find("combo box", "Files")  # a pop-up is named by its choice
        keyboard.focus(dialog, tavrin.pid)
        click(kinds)  # opens its list; the last item is "Files and folders"
        keyboard.press("End", "Return")
        dialog.find("label", "Items to rename: 3")
        self.type_into(tavrin, dialog, dialog.find("text", "Replacement text"), "AN")
        waiting.until(lambda: rename.enabled, "Rename to be enabled")
        rename.press()
        waiting.until(lambda: sorted(os.listdir(drop)) == ["BANanas", "apple.txt", "bANana.txt"],
                      "the file and the folder to be renamed")
        waiting.until(lambda: dialog not in tavrin.windows() or not dialog.showing, "the dialog to close")
        self.assertEqual(tavrin.log("error"), "")
