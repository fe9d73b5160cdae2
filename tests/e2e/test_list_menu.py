"""The List menu opens an empty list window, its add and remove items follow the front window, and
its folder menu lists the volumes and the home folder's folders, each opening a list of its contents."""

import os

from tavrin_e2e import keyboard
from tavrin_e2e.scenario import Scenario


def popup_of(element, name):
    return element.find_child(where=lambda e: e.name == name and e.role in ("menu item", "menu")).find_child(
        "popup menu")


class ListMenu(Scenario):
    def list_items(self, window):
        menu = self.tavrin.main_menu(window).find_child("menu item", "List").find_child("popup menu")
        return {item.name: item for item in menu.children if item.role != "separator"}

    def test_new_list_opens_an_empty_list_window_whose_menu_can_add_to_it(self):
        self.tavrin = tavrin = self.launch(settings={"debugLogs": True})
        menu_window = tavrin.menu_window()
        items = self.list_items(menu_window)
        self.assertFalse(items["Add Items to List…"].enabled, "no list window is in front")
        self.assertFalse(items["Remove Selected Items from List"].enabled)
        items["New List"].press()
        tavrin.wait_for_log("showing list window...")
        window = tavrin.window("frame", "Items: 0")
        keyboard.focus(window, tavrin.pid)
        ours = self.list_items(window)
        self.assertTrue(ours["Add Items to List…"].enabled, "the list window is in front\n" + window.tree())
        self.assertTrue(ours["Remove Selected Items from List"].enabled)

    def test_the_folder_menu_lists_the_home_folders_and_opens_one(self):
        folders = self.folders()
        for name in ("Projects", "archive", ".hidden"):
            os.makedirs(os.path.join(folders.home, name))
        for name in ("one.txt", "two.txt"):
            open(os.path.join(folders.home, "Projects", name), "w").close()
        self.tavrin = tavrin = self.launch(folders=folders, settings={"debugLogs": True})
        window = tavrin.menu_window()
        list_menu = tavrin.main_menu(window).find_child("menu item", "List")
        list_menu.press("ShowMenu")
        list_menu.find_child("popup menu").find_child(where=lambda e: e.name == "Folders").press("ShowMenu")
        tavrin.wait_for_log("recalculating Vantle™ menu")
        folder_menu = popup_of(list_menu.find_child("popup menu"), "Folders")
        entries = [e.name for e in folder_menu.children]
        for group in ("Application Support", "Caches", "Fonts", "Logs", "Preferences", "Trash Folders",
                      "Crash Reports"):
            self.assertIn(group, entries)
        self.assertNotIn("Library", entries)
        home = folder_menu.find_child(where=lambda e: e.role in ("menu", "menu item") and e.children
                                      and any(c.name == "Projects" for c in e.children[0].children))
        subfolders = [c.name for c in home.find_child("popup menu").children]
        self.assertEqual(subfolders, ["archive", "Projects"])
        home.press("ShowMenu")
        home.find_child("popup menu").find_child("menu item", "Projects").press()
        tavrin.wait_for_log("showing list window...")
        tavrin.window("frame", "Items: 2")
