"""Started with no arguments, the application shows the window that holds only the main menu."""

from tavrin_e2e import accessibility
from tavrin_e2e.scenario import Scenario

# Every menu of the main menu, in order, with its items in order and whether each is enabled.
MAIN_MENU = [
    ("Tavrin", [("Preferences…", True), ("Quit Tavrin", True)]),
    ("File", [("Get Info…", True), ("Show Properties in File Manager…", True), ("Close", True)]),
    ("List", [("New List", True), ("Folders", True), ("Add Items to List…", False),
              ("Remove Selected Items from List", False)]),
    ("Find", [("Find…", True)]),
    ("Cleaning", [("Empty Trash…", True), ("Restart File Manager", True), ("Quit File Manager", True)]),
]


class MainMenu(Scenario):
    def test_the_menu_window_shows_every_menu_and_item_by_name(self):
        tavrin = self.launch()
        window = tavrin.menu_window()
        self.assertEqual([w.label() for w in tavrin.windows() if w.showing], [window.label()],
                         "only the menu window is open")
        bar = tavrin.main_menu(window)

        titles = [item.name for item in bar.children if item.role == "menu item"]
        self.assertEqual(titles, [menu for menu, _ in MAIN_MENU])
        for menu, expected in MAIN_MENU:
            with self.subTest(menu=menu):
                title = bar.find_child("menu item", menu)
                self.assertTrue(title.enabled, f"menu {menu} is enabled")
                popup = title.find_child("popup menu", menu)
                items = [(item.name, item.enabled) for item in popup.children if item.role != "separator"]
                self.assertEqual(items, expected)

    def test_every_control_of_the_menu_window_has_a_name(self):
        tavrin = self.launch()
        window = tavrin.menu_window()
        unnamed = accessibility.unnamed_controls(window)
        self.assertEqual([e.label() for e in unnamed], [], "controls without an accessible name:\n" + window.tree())
