"""The level authoring tool's round trip: maps are the source of truth once
they exist, so tools/levels/make_levels.py writes only the levels asked for
and never over a map edited since it wrote it, unless forced.

Runs on a folder of its own with the real tileset picture; the play-test
itself (--check) is left to the tool's users, it takes a minute and more.
"""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
sys.dont_write_bytecode = True

import make_levels  # noqa: E402


class MakeLevelsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(os.path.join(make_levels.OUT, "ground.png"), self.folder)

    def run_tool(self, *argv):
        """(exit code, what it printed)."""
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            try:
                code = make_levels.main(list(argv), folder=self.folder)
            except SystemExit as e:  # argparse refusing the arguments
                code = e.code
        return code, out.getvalue()

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def edit(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)

    def manifest(self):
        return make_levels.Maps(self.folder).written

    def test_writes_only_the_levels_asked_for_and_records_them(self):
        code, out = self.run_tool("--only", "3,7", "--only", "9")
        self.assertEqual(code, 0, out)
        self.assertEqual(sorted(n for n in os.listdir(self.folder) if n.endswith(".tmj")),
                         ["level03.tmj", "level07.tmj", "level09.tmj"])
        self.assertEqual(self.read("level03.tmj"), make_levels.tmj.map_json(make_levels.build(3)))
        self.assertEqual(sorted(self.manifest()), ["level03.tmj", "level07.tmj", "level09.tmj"])
        self.assertEqual(self.manifest()["level07.tmj"],
                         make_levels.sha256(self.read("level07.tmj")))
        self.assertEqual(self.run_tool("--only", "4", "5")[0], 0)
        self.assertEqual(len(self.manifest()), 5)

    def test_without_a_request_nothing_is_written(self):
        self.run_tool("--only", "2")
        before = self.read("level02.tmj")
        code, out = self.run_tool()
        self.assertEqual(code, 0)
        self.assertIn("level02.tmj: the tool's own, up to date", out)
        self.assertIn("level05.tmj: missing; --only 5 writes it", out)
        self.assertIn("ground.tsj: missing; --tileset writes it", out)
        self.assertFalse(os.path.exists(self.path("level05.tmj")))
        self.assertEqual(self.read("level02.tmj"), before)

    def test_a_map_edited_since_is_kept_unless_forced(self):
        self.run_tool("--only", "3", "4")
        edited = self.read("level03.tmj").replace('"visible": true', '"visible": false', 1)
        self.edit("level03.tmj", edited)
        # All or none: level 4 is not written either.
        os.remove(self.path("level04.tmj"))
        code, out = self.run_tool("--only", "3", "4")
        self.assertEqual(code, 1)
        self.assertIn("level03.tmj was edited since make_levels.py wrote it", out)
        self.assertEqual(self.read("level03.tmj"), edited)
        self.assertFalse(os.path.exists(self.path("level04.tmj")))
        self.assertIn("level03.tmj: edited since make_levels.py wrote it; the map is the source",
                      self.run_tool()[1])

        code, out = self.run_tool("--only", "3", "--force")
        self.assertEqual(code, 0, out)
        self.assertEqual(self.read("level03.tmj"), make_levels.tmj.map_json(make_levels.build(3)))

    def test_a_map_never_recorded_counts_as_edited_unless_it_is_what_the_tool_writes(self):
        self.edit("level06.tmj", "{}\n")
        self.assertEqual(self.run_tool("--only", "6")[0], 1)
        self.edit("level06.tmj", make_levels.tmj.map_json(make_levels.build(6)))
        self.assertEqual(self.run_tool("--only", "6")[0], 0)

    def test_verify_checks_the_maps_the_tool_still_owns(self):
        self.run_tool("--only", "1", "2", "3", "--tileset")
        self.assertEqual(self.run_tool("--verify"), (0, ""))

        # Edited in Tiled: the map is the source now, and not checked.
        self.edit("level01.tmj", self.read("level01.tmj").replace(" ", "", 1))
        code, out = self.run_tool("--verify")
        self.assertEqual(code, 0, out)
        self.assertIn("level01.tmj: edited since make_levels.py wrote it; not checked", out)

        # What the tool last wrote, but no longer what it writes: stale.
        stale = self.read("level02.tmj").replace("Lollipop Lane", "Old Lane")
        self.edit("level02.tmj", stale)
        maps = make_levels.Maps(self.folder)
        maps.written["level02.tmj"] = make_levels.sha256(stale)
        maps.write([], force=False)  # saves the manifest only
        code, out = self.run_tool("--verify")
        self.assertEqual(code, 1)
        self.assertIn("level02.tmj is not what make_levels.py writes "
                      "(python3 tools/levels/make_levels.py --only 2)", out)
        # The tool's own, so it rewrites it without being forced.
        self.assertEqual(self.run_tool("--only", "2")[0], 0)
        self.assertEqual(self.run_tool("--verify")[0], 0)

        # A map the tool wrote has gone.
        os.remove(self.path("level03.tmj"))
        code, out = self.run_tool("--verify")
        self.assertEqual(code, 1)
        self.assertIn("level03.tmj is not what make_levels.py writes", out)

    def test_check_fails_on_a_level_without_a_map(self):
        code, out = self.run_tool("--check", "5")
        self.assertEqual(code, 1)
        self.assertIn("level  5 has no map", out)

    def test_level_numbers_outside_the_game_are_refused(self):
        for argv in (["--only", "0"], ["--only", "21"], ["--only", "3,x"], ["--check", "-1"],
                     ["--only"]):
            code, out = self.run_tool(*argv)
            self.assertEqual(code, 2, argv)
            self.assertEqual(os.listdir(self.folder), ["ground.png"], argv)


if __name__ == "__main__":
    unittest.main()
