"""The info window where a launch or a screen is out of the ordinary: keys still held from the
launch, items that are not there, a small or scaled screen."""

import os
import re
import subprocess
import time

from tavrin_e2e import accessibility, keyboard, waiting
from tavrin_e2e.scenario import Scenario


def _xprop_hints(window_id):
    """The WM_NORMAL_HINTS of an X window, as xprop prints them."""
    result = subprocess.run(["xprop", "-id", window_id, "WM_NORMAL_HINTS"], capture_output=True, text=True,
                            timeout=30, check=True)
    return result.stdout


class InfoWindowLimits(Scenario):
    def note(self, folders, name="note.txt"):
        path = os.path.join(folders.root, name)
        with open(path, "w") as f:
            f.write("a note")
        return path

    def test_a_key_held_at_launch_types_nothing_into_the_window(self):
        folders = self.folders()
        note = self.note(folders)
        # I chooses the info window; held from before the launch until after the window has the
        # keyboard, so that its auto-repeats reach the window.
        subprocess.run(["xdotool", "keydown", "i"], check=True, timeout=30)
        try:
            tavrin = self.launch(note, folders=folders)
            window = tavrin.window("frame", "note.txt")
            keyboard.focus(window, tavrin.pid)
            window.find("text", "Name").grab_focus()
            # Xvfb repeats no key: the repeats a held key sends come as presses of the key held.
            for _ in range(5):
                subprocess.run(["xdotool", "keydown", "i"], check=True, timeout=30)
            time.sleep(0.5)
        finally:
            subprocess.run(["xdotool", "keyup", "i"], check=True, timeout=30)
        name = window.find("text", "Name")
        self.assertEqual(name.text, "note.txt")
        time.sleep(0.3)
        self.assertFalse(window.find("image", "Name changed").showing, "no rename is pending")
        # Let go, the key types again.
        name.grab_focus()
        keyboard.press("End", "i", window=window, pid=tavrin.pid)
        waiting.until(lambda: name.text == "note.txti", "the key to type once released")

    def test_an_item_that_is_not_there_opens_no_window(self):
        folders = self.folders()
        note = self.note(folders)
        missing = os.path.join(folders.root, "none.txt")
        tavrin = self.launch(missing, note, folders=folders)
        message = "\u201Cnone.txt\u201D could not be found."
        alert = tavrin.alert(message)
        self.assertIn(message, [label.text for label in alert.find_all("label")])
        # The other item still opens; the missing one has no window.
        tavrin.window("frame", "note.txt")
        self.assertEqual([w for w in tavrin.windows() if w.name == "none.txt"], [])
        alert.find("push button", "OK").press()
        waiting.until(lambda: not alert.showing or alert not in tavrin.windows(), "the alert to close")

    def test_an_item_deleted_while_shown_says_it_is_gone_and_offers_no_edit(self):
        folders = self.folders()
        note = self.note(folders)
        tavrin = self.launch(note, folders=folders)
        window = tavrin.window("frame", "note.txt")
        name = window.find("text", "Name")
        waiting.until(lambda: "enabled" in name.states, "the Name field to be editable")
        os.remove(note)
        # Coming back to the window reads the item again: the keyboard goes to the screen's root
        # window first, then back to this one.
        root = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""], capture_output=True,
                              text=True, timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", root], check=True, timeout=30)
        waiting.until(lambda: "active" not in window.states, "the window to lose the keyboard")
        keyboard.focus(window, tavrin.pid)
        window.find("label", "\u201Cnote.txt\u201D is gone: it was deleted or moved away.")
        waiting.until(lambda: "enabled" not in name.states, "the Name field to be turned off")
        self.assertNotEqual(window.find("combo box", where=accessibility.labelled("Modified:")).name, "Now")

    def test_the_window_fits_a_scaled_screen_and_keeps_its_buttons_in_reach(self):
        folders = self.folders()
        note = self.note(folders)
        os.environ["QT_SCALE_FACTOR"] = "2"
        try:
            tavrin = self.launch(note, folders=folders)
        finally:
            os.environ.pop("QT_SCALE_FACTOR", None)
        window = tavrin.window("frame", "note.txt")

        def x_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(tavrin.pid), "--name", "note.txt"],
                                   capture_output=True, text=True, timeout=30).stdout.split()
            return found[0] if found else None

        window_id = waiting.until(x_window, "the info window's X window")
        hints = _xprop_hints(window_id)
        minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
        if minimum:
            self.assertLessEqual(int(minimum.group(2)), 1000, hints)
        # A window is placed again once its frame is known, so its final place may come a moment
        # after it first shows.
        def on_screen():
            _, y, _, height = keyboard._geometry(window_id)
            return y is not None and height is not None and y + height <= 1024

        waiting.until(on_screen, "the window to end on the screen, scaled by 2",
                      diagnostics=lambda: f"geometry: {keyboard._geometry(window_id)}")
        waiting.until(lambda: window.find("push button", "Close").showing, "the button bar to stay in reach")
