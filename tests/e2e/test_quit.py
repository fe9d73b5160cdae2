"""The application ends, in an orderly way and within a bound, however it is asked to, and leaves
no process behind."""

import os
import signal

from tavrin_e2e import app, keyboard
from tavrin_e2e.scenario import Scenario


def quit_item(tavrin):
    tavrin.choose_menu_item(tavrin.menu_window(), "Tavrin", "Quit Tavrin")


def quit_key(tavrin):
    keyboard.press("ctrl+q", window=tavrin.menu_window(), pid=tavrin.pid)


def signal_while_an_alert_is_open(number):
    def send(tavrin):
        tavrin.choose_menu_item(tavrin.menu_window(), "Cleaning", "Empty Trash…")
        tavrin.alert()  # "already empty", or the confirmation when this machine's trashes hold items
        os.kill(tavrin.pid, number)
    return send


WAYS = [
    ("the Quit item", quit_item),
    ("its key, Ctrl+Q", quit_key),
    ("SIGTERM", lambda tavrin: os.kill(tavrin.pid, signal.SIGTERM)),
    ("SIGINT", lambda tavrin: os.kill(tavrin.pid, signal.SIGINT)),
    ("SIGTERM while an alert is open", signal_while_an_alert_is_open(signal.SIGTERM)),
]


class Quit(Scenario):
    def test_the_application_quits(self):
        for way, ask in WAYS:
            with self.subTest(way=way), self.launched(settings={"debugLogs": True}) as tavrin:
                tavrin.menu_window()
                ask(tavrin)
                self.assertEqual(tavrin.wait_exit(), 0, "ends with status 0, not by the signal")
                self.assertEqual(app.wait_until_gone(tavrin.leftover_processes()), [], "no process left")
                self.assertTrue(any("application will terminate" in line for line in tavrin.log_lines()),
                                "the application ended through its own quit path")
