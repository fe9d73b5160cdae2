"""An info window acts only on the item it shows: the user opens a file in a folder another user may
replace, that user swaps the folder for a link to the user's home (`mv d d.real; ln -s ~ d`), and
the user's Apply is refused with an alert, nothing written to the file of the same name at home nor
to the one shown."""

import os
import subprocess

from tavrin_e2e import app, keyboard, waiting
from tavrin_e2e.scenario import Scenario

REFUSAL = "\u201creport.txt\u201d has been moved or replaced since it was shown"


def click(element):
    """A real click of the mouse in the middle of `element`, as a user makes it."""
    x, y, width, height = element.extents
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True, capture_output=True, timeout=30)


def attributes(path):
    return {name: os.getxattr(path, name, follow_symlinks=False) for name in os.listxattr(path, follow_symlinks=False)}


class InfoWindowSwap(Scenario):
    def test_apply_after_the_folder_was_swapped_for_a_link_is_refused(self):
        folders = self.folders()
        shared = os.path.join(folders.root, "shared")
        folder = os.path.join(shared, "d")
        os.makedirs(folder)
        shown = os.path.join(folder, "report.txt")
        mine = os.path.join(folders.home, "report.txt")
        for path, text in ((shown, b"shown"), (mine, b"mine")):
            with open(path, "wb") as f:
                f.write(text)
            os.utime(path, ns=(1_000_000_000_000_000_111, 1_100_000_000_000_000_222))
        before = {path: (attributes(path), os.stat(path).st_mtime_ns) for path in (shown, mine)}

        tavrin = self.launch(shown, folders=folders)
        window = tavrin.window("frame", "report.txt")
        keyboard.focus(window, tavrin.pid)
        click(window.find("check box", "Invisible"))
        waiting.until(lambda: window.find("image", "Invisible changed").showing, "the invisible flag's marker")

        # No race: the other user swaps the folder while the window waits for the user.
        os.rename(folder, os.path.join(shared, "d.real"))
        os.symlink(folders.home, folder)

        window.find("push button", "Apply").press()
        alert = tavrin.alert()
        message = " ".join(label.text for label in alert.find_all("label"))
        self.assertIn(REFUSAL, message)
        app.screenshot(os.path.join(self.work, "refusal.png"))
        alert.find("push button").press()
        waiting.until(lambda: alert not in tavrin.windows(), "the alert to close")

        moved = os.path.join(shared, "d.real", "report.txt")
        self.assertEqual((attributes(mine), os.stat(mine).st_mtime_ns), before[mine], "the user's own file untouched")
        self.assertEqual((attributes(moved), os.stat(moved).st_mtime_ns), before[shown], "nothing written")
        self.assertTrue(window.find("image", "Invisible changed").showing, "the edit stays pending")
