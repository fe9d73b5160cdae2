"""A running Tavrin does the icon's job: the strip of menus it shows without windows takes files
dropped on it, and a second `tavrin FILE…` hands its files, and the keys held as it starts, to the
running process over the session bus and ends, so that no second process stays."""

import os
import subprocess

from tavrin_e2e import dragging, fixtures
from tavrin_e2e.app import RunningApp
from tavrin_e2e.scenario import Scenario


class RunningApplication(Scenario):
    def second_tavrin(self, folders, *arguments):
        """Runs `tavrin ARGUMENTS` beside the running one and answers its exit status."""
        second = RunningApp(self.binary, folders, arguments, os.path.join(folders.root, "second-output.txt"))
        try:
            return second.wait_exit()
        except Exception:
            # Only this process: `stop` would also end the running one, a child of this driver too.
            second.process.kill()
            second.process.wait(10)
            raise

    def test_the_strip_of_menus_takes_drops_and_a_second_tavrin_hands_over_its_files(self):
        folders = self.folders()
        tree = fixtures.FixtureTree(os.path.join(folders.root, "fixtures")).make()
        with self.launched(folders=folders, settings={"debugLogs": True}) as tavrin:
            strip = tavrin.menu_window()
            hint = strip.find("label", "Drop files here to open them in Tavrin.")
            _, _, width, height = strip.extents
            self.assertGreaterEqual((width, height), (360, 120), "a window one can find and aim at")

            # A file dropped on it is a drop launch: the info window, no key held.
            with dragging.dragged(self.binary, [tree.items["report"]], hint):
                info = tavrin.window("frame", "Quarterly Report.txt")
            tavrin.wait_for_log(f"drop launch detected. action=info paths=[{tree.items['report']}]")
            info.find("push button", "Close").press()
            tavrin.menu_window()

            # A second process, started with L held: the running one opens a list of the file.
            subprocess.run(["xdotool", "keydown", "l"], check=True, timeout=30)
            try:
                status = self.second_tavrin(folders, tree.items["menu"])
            finally:
                subprocess.run(["xdotool", "keyup", "l"], check=True, timeout=30)
            self.assertEqual(status, 0)
            tavrin.window("frame", "Items: 1")
            tavrin.wait_for_log(f"drop launch detected. action=list paths=[{tree.items['menu']}]")

            # With no key held, the info window; the second process never came up on its own.
            self.assertEqual(self.second_tavrin(folders, tree.items["tool"]), 0)
            tavrin.window("frame", "Converter")
            self.assertTrue(tavrin.running)
            self.assertEqual(tavrin.log("error"), "")
