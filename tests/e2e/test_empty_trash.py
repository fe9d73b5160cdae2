"""The Cleaning menu's Empty Trash: asks first, then empties the Trash; says so when it is empty."""

import unittest

from tavrin_e2e import fixtures, keyboard, waiting
from tavrin_e2e.scenario import Scenario

CONFIRMATION = "Are you sure you want to remove the items in the Trash permanently?"
CONFIRMATION_DETAIL = "You cannot undo this action."
ALREADY_EMPTY = "Trash Can is already empty."
TRASHED = ["Old projects", "draft.txt", "Ünïcode näme.txt"]


class EmptyTrash(Scenario):
    def setUp(self):
        super().setUp()
        # The application empties every trash of this user on every mounted volume, not only the
        # test's own: never while one of them holds someone's items.
        others = fixtures.machine_trashes_with_items()
        if others:
            raise unittest.SkipTest("emptying the Trash would also remove what these trashes of this machine "
                                    f"hold: {', '.join(others)}")

    def launch_with_full_trash(self):
        """The application started with items in its Trash; with what the Trash held before."""
        folders = self.folders()
        fixtures.fill_trash(folders.data, TRASHED)
        return self.launch(folders=folders), fixtures.trash_contents(folders.data)

    def open_empty_trash(self, tavrin):
        tavrin.choose_menu_item(tavrin.menu_window(), "Cleaning", "Empty Trash…")

    def assert_alert(self, alert, texts, buttons):
        self.assertEqual([label.text for label in alert.find_all("label")], texts)
        self.assertEqual([button.name for button in alert.find_all("push button")], buttons)

    def test_a_full_trash_is_emptied_once_confirmed(self):
        tavrin, before = self.launch_with_full_trash()
        data = tavrin.folders.data

        self.open_empty_trash(tavrin)
        alert = tavrin.alert(CONFIRMATION)
        self.assert_alert(alert, [CONFIRMATION, CONFIRMATION_DETAIL], ["Empty Trash", "Abort"])
        self.assertEqual(fixtures.trash_contents(data), before, "nothing is removed before the answer")

        alert.find("push button", "Empty Trash").press()
        waiting.until(lambda: fixtures.trash_contents(data) == [], "the Trash to be empty",
                      diagnostics=lambda: f"left in the Trash: {fixtures.trash_contents(data)}")
        waiting.until(lambda: not alert.showing or alert not in tavrin.windows(), "the alert to close")

        # Asked again, it finds nothing to remove.
        self.open_empty_trash(tavrin)
        empty = tavrin.alert(ALREADY_EMPTY)
        self.assert_alert(empty, [ALREADY_EMPTY], ["OK"])
        keyboard.press("Return", window=empty, pid=tavrin.pid)
        waiting.until(lambda: empty not in tavrin.windows(), "the alert to close after Return")
        self.assertTrue(tavrin.running)
        self.assertEqual(tavrin.log("error"), "", "nothing went wrong")

    def test_aborting_keeps_every_item(self):
        tavrin, before = self.launch_with_full_trash()

        self.open_empty_trash(tavrin)
        tavrin.alert(CONFIRMATION).find("push button", "Abort").press()
        # Asking again shows the confirmation again, not the "empty" alert: the items are still counted.
        waiting.until(lambda: not tavrin.root.find_all("alert"), "the first alert to close")
        self.open_empty_trash(tavrin)
        again = tavrin.alert(CONFIRMATION)
        keyboard.press("Escape", window=again, pid=tavrin.pid)
        waiting.until(lambda: again not in tavrin.windows(), "the alert to close after Escape")
        self.assertEqual(fixtures.trash_contents(tavrin.folders.data), before)

    def test_an_empty_trash_is_reported(self):
        for case, prepare in [("no Trash folder at all", lambda data: None),
                              ("empty files and info folders", fixtures.make_empty_trash)]:
            folders = self.folders()
            prepare(folders.data)
            with self.subTest(case=case), self.launched(folders=folders) as tavrin:
                self.open_empty_trash(tavrin)
                alert = tavrin.alert(ALREADY_EMPTY)
                self.assert_alert(alert, [ALREADY_EMPTY], ["OK"])
                alert.find("push button", "OK").press()
                waiting.until(lambda: alert not in tavrin.windows(), "the alert to close")
                self.assertTrue(tavrin.running)
