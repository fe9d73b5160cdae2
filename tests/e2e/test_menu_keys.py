"""The main menu from the keyboard: Alt and a title's underlined letter open that menu, F10 opens
the first, and an item's underlined letter chooses it in the open menu."""

import os

from tavrin_e2e import app, keyboard, waiting
from tavrin_e2e.scenario import Scenario


class MenuKeys(Scenario):
    def popup(self, tavrin, window, title):
        return tavrin.main_menu(window).find_child("menu item", title).find_child("popup menu")

    def wait_open(self, tavrin, window, title):
        popup = self.popup(tavrin, window, title)
        waiting.until(lambda: popup.showing, f"the {title} menu to open")
        return popup

    def test_alt_and_a_letter_or_f10_open_a_menu_and_a_letter_chooses_the_item(self):
        tavrin = self.launch(settings={"debugLogs": True})
        window = tavrin.menu_window()
        for keys, title in [("alt+f", "File"), ("alt+c", "Cleaning"), ("alt+i", "Find"), ("F10", "Tavrin")]:
            with self.subTest(keys=keys):
                keyboard.press(keys, window=window, pid=tavrin.pid)
                self.wait_open(tavrin, window, title)
                shot = app.screenshot(os.path.join(self.work, f"menu-{title}.png"))
                keyboard.press("Escape", "Escape")
                waiting.until(lambda: not self.popup(tavrin, window, title).showing, f"the {title} menu to close")
                if shot:
                    print(f"\nscreenshot of the open {title} menu: {shot}")

        # Alt+T opens the Tavrin menu; Q there is "Quit Tavrin".
        keyboard.press("alt+t", window=window, pid=tavrin.pid)
        self.wait_open(tavrin, window, "Tavrin")
        keyboard.press("q")
        self.assertEqual(tavrin.wait_exit(), 0)
