"""A command the user started that fails says so in an alert naming what failed and why, besides
its own log line: here the Cleaning menu's file-manager items, with no file manager running."""

from tavrin_e2e import keyboard, waiting
from tavrin_e2e.scenario import Scenario

REASON_STARTS = "no file manager"

# (menu item, the alert's message, the error log's line)
CASES = [
    ("Quit File Manager", "Quitting the file manager failed.", "failed to quit finder. "),
    ("Restart File Manager", "Restarting the file manager failed.", "failed to restart finder. "),
]


class FailureAlerts(Scenario):
    def test_the_file_manager_items_report_that_none_runs(self):
        for item, message, line in CASES:
            with self.subTest(item=item), self.launched() as tavrin:
                tavrin.choose_menu_item(tavrin.menu_window(), "Cleaning", item)
                alert = tavrin.alert(message)
                texts = [label.text for label in alert.find_all("label")]
                self.assertEqual(texts[0], message)
                self.assertTrue(texts[1].startswith(REASON_STARTS), texts)
                logged = tavrin.wait_for_log(line, kind="error")
                self.assertIn(line + texts[1], logged, "the alert gives the logged reason")
                self.assertNotIn("restart" if "quit" in line else "quit finder", logged)
                keyboard.press("Return", window=alert, pid=tavrin.pid)
                waiting.until(lambda: alert not in tavrin.windows(), "the alert to close after Return")
                self.assertTrue(tavrin.running)
