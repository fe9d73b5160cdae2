"""The command line: help and version print and end, without a display; "--" ends the options;
arguments that name no item are refused with a warning that reaches the log, and the rest open."""

import os
import subprocess

from tavrin_e2e.scenario import Scenario


class CommandLine(Scenario):
    def run_without_display(self, *arguments):
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update({"HOME": self.work, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        return subprocess.run([self.binary, *arguments], env=env, cwd=self.work, capture_output=True, timeout=30)

    def test_help_and_version_print_and_end_without_a_display(self):
        for arguments, begins in [(["--help"], "Usage: tavrin [options] [items...]\n"), (["-h", "/tmp"], "Usage: "),
                                  (["--version"], "Tavrin "), (["-v"], "Tavrin ")]:
            with self.subTest(arguments=arguments):
                result = self.run_without_display(*arguments)
                self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))
                self.assertTrue(result.stdout.decode().startswith(begins), result.stdout.decode())
        self.assertFalse(os.path.exists(os.path.join(self.work, ".local")), "nothing was set up for them")

    def test_an_unknown_option_is_refused(self):
        folders = self.folders()
        env = dict(os.environ, HOME=folders.home, XDG_CONFIG_HOME=folders.config, XDG_STATE_HOME=folders.state,
                   XDG_DATA_HOME=folders.data, XDG_CACHE_HOME=folders.cache, QT_QPA_PLATFORM="xcb")
        result = subprocess.run([self.binary, "--frobnicate", "/tmp"], env=env, cwd=folders.root,
                                capture_output=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Tavrin: Unknown option 'frobnicate'.", result.stderr.decode())

    def test_arguments_that_name_no_item_are_logged_and_the_others_open(self):
        folders = self.folders()
        dashed = os.path.join(folders.root, "-notes.txt")
        with open(dashed, "w") as f:
            f.write("starts with a dash\n")
        # The item that starts with "-" is given relative to the working folder, after "--".
        tavrin = self.launch("file://", "file:///tmp/a%00b", "--", "-notes.txt", folders=folders,
                             settings={"debugLogs": True})
        tavrin.wait_for_log("ignoring an argument that names no file: file://")
        tavrin.wait_for_log("ignoring an argument whose path holds a NUL: file:///tmp/a%00b")
        tavrin.wait_for_log(f"final action [info] with paths [[{dashed}]]")  # the list is bracketed itself
        tavrin.window("frame", "-notes.txt")  # the one usable item opens in the info window
