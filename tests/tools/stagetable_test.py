"""The stage table checker: each way of breaking the composed table is caught, and the problem names the
stage and the figure of stages.py that broke the bound."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "stagetable")
sys.path.insert(0, TOOL)

import measure  # noqa: E402
import stagetable  # noqa: E402


def with_record(rows, stage, record, **changes):
    """The table with record `record` (from 1) of `stage` changed: x, y, angle, speed, next (hundredths)."""
    fields = ("x", "y", "angle", "speed", "next")
    out, seen = [], 0
    for r in rows:
        if r[0] == stage:
            seen += 1
            if seen == record:
                values = list(r[1:])
                for name, value in changes.items():
                    values[fields.index(name)] = value
                r = (r[0], *values)
        out.append(r)
    return out


def without_record(rows, stage, record):
    out, seen = [], 0
    for r in rows:
        if r[0] == stage:
            seen += 1
            if seen == record:
                continue
        out.append(r)
    return out


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.rows = stagetable.compose()

    def test_the_composition_meets_every_bound(self):
        self.assertEqual(stagetable.check(self.rows), [])
        self.assertEqual(len(self.rows), 1685)

    def test_each_broken_bound_is_named_with_its_stage_and_figure(self):
        cases = [
            # (what, the broken table, a line that must be among the problems)
            ("unknown angle", with_record(self.rows, 7, 2, angle=186),
             "stage 7 record 2, figure 1 (R0 R1 R2 R3 R4): no such launch point and angle (4, -1.56, 186)"),
            ("speed the stage does not use", with_record(self.rows, 12, 5, speed=6.6),
             "stage 12 record 5, figure 2 (R0 R2 R4 R2 R0): speed 6.6 is not one of the stage's [6.5]"),
            ("negative before the last", with_record(self.rows, 9, 20, next=-100),
             "stage 9 record 20, figure 6 (U309.5 U309): next -1 outside 0.2 to 2"),
            ("next too long", with_record(self.rows, 4, 3, next=170),
             "stage 4 record 3, figure 2 (L1 L3): next 1.7 outside 0.1 to 1.6"),
            ("last record's value", with_record(self.rows, 3, 47, next=-100),
             "stage 3 record 47, figure 13 (R2 L2 R3 L3 R2): the last record's next is -1, must be -1.6"),
            ("stage 1 as given", with_record(self.rows, 1, 32, angle=229.5),
             "stage 1 record 32, figure 12 (R2 U229): is (4, 3.9, 229.5, 2.5, 150), must be (4, 3.9, 229, 2.5, 150)"
             " (x, y, angle, speed, next in hundredths)"),
            ("stage 20's given fan", with_record(self.rows, 20, 44, angle=345),
             "stage 20 record 44, figure 12 (L2 L2:350 L1 L2:10 L2:343 L2 ...): is (-4, -1.16, 345, 4, 12), "
             "must be (-4, -1.16, 343, 4, 12) (x, y, angle, speed, next in hundredths)"),
            ("last launch", with_record(self.rows, 6, 1, next=210), "stage 6: last launch is 61.1, must be 61"),
            ("records per stage", without_record(self.rows, 14, 1), "stage 14: records is 97, must be 98"),
            ("side counts", with_record(self.rows, 11, 1, x=-4, angle=0),
             "stage 11: records from the right is 33, must be 34"),
            ("whole-table counts", with_record(self.rows, 5, 1, y=-1.56, angle=175),
             "point (4, -1.56, 175): 148 records, must be 147 (+1); used in stages"),
        ]
        for what, rows, expected in cases:
            with self.subTest(what):
                problems = stagetable.check(rows)
                self.assertTrue(any(p.startswith(expected) for p in problems), "\n".join(problems))

    def test_a_stage_missing_or_out_of_order_is_caught(self):
        moved = [r for r in self.rows if r[0] != 2] + [r for r in self.rows if r[0] == 2]
        self.assertIn("stages are not in order 1 to 20", stagetable.check(moved))
        gone = [r for r in self.rows if r[0] != 17]
        self.assertIn("stage 17: records is 0, must be 100", stagetable.check(gone))


class FileTest(unittest.TestCase):
    def run_tool(self, command, text):
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write(text)
        try:
            return subprocess.run([sys.executable, os.path.join(TOOL, "stagetable.py"), command, f.name],
                                  capture_output=True, text=True)
        finally:
            os.unlink(f.name)

    def test_the_written_file_reads_back_as_composed(self):
        text = stagetable.to_csv(stagetable.compose())
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write(text)
        try:
            self.assertEqual(stagetable.read_csv(f.name), stagetable.compose())
        finally:
            os.unlink(f.name)

    def test_a_malformed_file_is_refused_naming_the_line(self):
        good = stagetable.to_csv(stagetable.compose()).splitlines()
        cases = [
            ("header", ["stage,x,y,angle,power,next"] + good[1:], ":1: the header must be"),
            ("columns", good[:3] + ["1,4,-1.16,180,2.5"] + good[4:], ":4: expected 6 columns, found 5"),
            ("number", good[:5] + ["1,4,low,180,2.5,1"] + good[6:], ":6: not a number"),
            ("spaced number", good[:5] + ["1, 4,-1.16,180,2.5,1"] + good[6:], ":6: not a number"),
            ("separated digits", good[:5] + ["1,4,-1.16,1_80,2.5,1"] + good[6:], ":6: not a number"),
            ("hundredths", good[:7] + ["1,4,-1.16,180,2.5,0.125"] + good[8:], ":8: the stage must be a whole"),
        ]
        for what, lines, expected in cases:
            with self.subTest(what):
                result = self.run_tool("check", "\n".join(lines) + "\n")
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(expected, result.stderr)

    def test_check_fails_on_a_broken_file_and_diff_on_a_changed_one(self):
        rows = with_record(stagetable.compose(), 8, 1, angle=186)
        check = self.run_tool("check", stagetable.to_csv(rows))
        self.assertEqual(check.returncode, 1)
        self.assertIn("stage 8 record 1, figure 1 (R1 R3): no such launch point and angle", check.stdout)
        self.assertEqual(self.run_tool("diff", stagetable.to_csv(rows)).returncode, 1)
        self.assertEqual(self.run_tool("diff", stagetable.to_csv(stagetable.compose())).returncode, 0)


class DocTableTest(unittest.TestCase):
    """docs/stages.md's table is the one the report prints: a changed figure fails, --write puts it right."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.csv = os.path.join(self.folder.name, "stages.csv")
        self.doc = os.path.join(self.folder.name, "stages.md")
        # Stage 1 alone: the report of one stage is quick to measure.
        with open(self.csv, "w", encoding="utf-8") as f:
            f.write(stagetable.to_csv([r for r in stagetable.compose() if r[0] == 1]))
        self.table = stagetable.markdown_report(stagetable.read_csv(self.csv))

    def tearDown(self):
        self.folder.cleanup()

    def write_doc(self, table_lines):
        text = "\n".join(["# Stages", "", stagetable.DOC_BEGIN, *table_lines, stagetable.DOC_END, "", "After."])
        with open(self.doc, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        return text

    def test_a_table_unlike_the_report_is_named_by_its_line(self):
        row = self.table[2]
        cases = [
            # (what, the lines between the markers, a line that must be among the problems)
            ("as printed", ["", *self.table, ""], None),
            ("one figure", ["", *self.table[:2], row.replace("| 36 |", "| 37 |", 1), ""], ":7: the stage table differs"),
            ("a row gone", ["", *self.table[:2], ""], ":7: the stage table differs"),
            ("a row more", ["", *self.table, row, ""], ":8: the stage table differs"),
            ("a line after", ["", *self.table, "", ""], ":4: the stage table has 6 lines"),
        ]
        for what, lines, expected in cases:
            with self.subTest(what):
                text = self.write_doc(lines)
                self.assertEqual(stagetable.docs(self.doc, self.csv, write=False), 1 if expected else 0)
                problems = stagetable.doc_problems(text, ["", *self.table, ""], self.doc)
                if expected:
                    self.assertTrue(any(expected in p for p in problems), problems)

    def test_write_replaces_only_the_table(self):
        self.write_doc(["", "| stale |", ""])
        self.assertEqual(stagetable.docs(self.doc, self.csv, write=True), 0)
        self.assertEqual(stagetable.docs(self.doc, self.csv, write=False), 0)
        with open(self.doc, encoding="utf-8") as f:
            self.assertEqual(f.read(), self.write_doc(["", *self.table, ""]) + "\n")

    def test_a_document_without_its_markers_is_refused(self):
        for what, text in [("none", "# Stages\n"), ("end first", f"{stagetable.DOC_END}\n{stagetable.DOC_BEGIN}\n")]:
            with self.subTest(what), self.assertRaises(SystemExit):
                stagetable.doc_table(text, self.doc)


class MeasureTest(unittest.TestCase):
    """The difficulty measure flies the arrows through the play screen's own zones."""

    def test_each_kind_of_arrow_meets_the_zone_of_its_swing(self):
        cases = [
            # (x, y, angle, speed, the zones it can be cut in, what becomes of it)
            (4, -1.16, 180, 2.5, {"R"}, "sticks"),
            (-4, -0.25, 350, 6.6, {"L"}, "sticks"),
            (4, 3.9, 230, 3.5, {"U"}, "sticks"),
            (-4, 3.9, 309.5, 3.5, {"U"}, "sticks"),
            (-4, 0.84, 350, 5.5, set(), "tree"),
            (-4, -3.16, 350, 5.5, set(), "past"),
        ]
        for x, y, angle, speed, zones, fate in cases:
            with self.subTest(f"({x}, {y}) at {angle}"):
                f = measure.Flight(0, x, y, angle, speed)
                got = "sticks" if f.needs_swing else "tree" if f.tree else "past"
                self.assertEqual(got, fate)
                if f.needs_swing:
                    self.assertLessEqual(zones, set(f.cuttable))
                    self.assertIn(min(f.cuttable, key=lambda s: f.cuttable[s][0]), zones)
                    self.assertGreater(f.window(), 0)

    def test_a_slow_arrow_leaves_a_longer_window_than_a_fast_one(self):
        slow, fast = measure.Flight(0, 4, -1.16, 180, 2), measure.Flight(0, 4, -1.16, 180, 6.6)
        self.assertGreater(slow.window(), 2 * fast.window())

    def test_every_stage_can_be_cleared_without_a_hit_by_a_prompt_player(self):
        for number, script in sorted(stagetable.scripts(stagetable.compose()).items()):
            with self.subTest(stage=number):
                self.assertEqual(measure.difficulty(script)["hits"], 0)

    def test_the_masher_is_caught_only_by_windows_shorter_than_its_round(self):
        cases = [
            # (x, y, angle, speed, (fewest, most) hits over the masher's phases)
            (4, -1.16, 180, 2.5, (0, 0)),  # a slow arrow: a whole round of three presses fits its window
            (4, -1.16, 180, 6.6, (0, 1)),  # a fast one slips between the right presses in some phases
        ]
        for x, y, angle, speed, expected in cases:
            with self.subTest(speed=speed):
                flight = measure.Flight(0, x, y, angle, speed)
                self.assertEqual(flight.window() < 3 * measure.MASH_EVERY, speed > 6)
                self.assertEqual(measure.mash_range([flight]), expected)

    def test_the_masher_stops_counting_at_the_miss(self):
        volley = [measure.Flight(10 * i, 4, -1.16, 180, 6.6) for i in range(12)]
        self.assertEqual(max(measure.mash_hits(volley, first, side) for first in range(1, 8) for side in range(3)),
                         measure.MISS_HITS)

    def test_the_masher_wastes_every_press_that_cuts_nothing_until_the_clear(self):
        # One slow arrow from the right: one right press in its window cuts it, and the stage is cleared a
        # second later; every other press, those of that second included, met an empty zone.
        arrow = measure.Flight(measure.FIRST_LAUNCH_FRAME, 4, -1.16, 180, 2.5)
        # From frame 1, left first: the right presses come on frames 8, 29, 50, ...
        cuts = [g for g in range(1 + measure.MASH_EVERY, 2000, 3 * measure.MASH_EVERY)
                if arrow.heard_in("R", g - measure.GAME_FRAME_LAG - measure.ZONE_REPORT_LAG)]
        outcome = measure.mash([arrow], first_frame=1, first_side=0)
        self.assertTrue(outcome.cleared)
        self.assertEqual(outcome.hits, 0)
        presses = (cuts[0] + measure.CLEAR_FRAMES - 1) // measure.MASH_EVERY + 1
        self.assertEqual(outcome.wasted, presses - 1)

    def test_difficulty_rises_from_each_five_stages_to_the_next(self):
        scores = {n: measure.score(measure.difficulty(s)) for n, s in stagetable.scripts(stagetable.compose()).items()}
        quarters = [sum(scores[n] for n in range(first, first + 5)) / 5 for first in (1, 6, 11, 16)]
        self.assertEqual(quarters, sorted(quarters), scores)
        self.assertEqual(max(scores, key=scores.get), 20)
        self.assertEqual(min(scores, key=scores.get), 1)


class StarTest(unittest.TestCase):
    """The stars follow the game's rule, and the rule holds for the players it is tuned for."""

    def test_the_allowances_are_the_games_and_their_edges_hold(self):
        rule = measure.tally_rule()
        arrows = 40
        two, three = arrows // rule["TWO_STAR_ARROWS_PER_WASTE"], arrows // rule["THREE_STAR_ARROWS_PER_WASTE"]
        self.assertLess(three, two)
        cases = [
            # (hits, wasted, cleared, stars)
            (0, 0, True, 3), (0, three, True, 3), (0, three + 1, True, 2), (0, two, True, 2),
            (0, two + 1, True, 1), (1, 0, True, 1), (0, 0, False, 0), (5, 0, False, 0),
        ]
        for hits, wasted, cleared, expected in cases:
            with self.subTest(hits=hits, wasted=wasted, cleared=cleared):
                self.assertEqual(measure.stars(measure.Outcome(hits, wasted, cleared), arrows), expected)

    def test_the_shipped_table_gives_the_prompt_player_three_stars_and_the_masher_at_most_one(self):
        self.assertEqual(stagetable.star_problems(stagetable.compose()), [])

    def test_a_stage_the_prompt_player_cannot_clear_cleanly_is_named(self):
        # Two arrows too fast for any table, a frame apart at opposite sides: a swing cuts one, and the
        # other sticks before the swordsman has re-armed.
        rows = [(1, 4, -1.16, 180, 30, 0), (1, -4, -1.16, 0, 30, -100)]
        self.assertIn("stage 1: the prompt player earns 1 stars, must be 3", stagetable.star_problems(rows))

    def test_a_rule_that_lets_the_masher_through_is_caught(self):
        def no_hit_is_enough(outcome, arrows):
            return 0 if not outcome.cleared else 1 if outcome.hits else 3
        rows = [r for r in stagetable.compose() if r[0] == 1]
        original = measure.stars
        measure.stars = no_hit_is_enough
        try:
            problems = stagetable.star_problems(rows)
        finally:
            measure.stars = original
        self.assertIn("stage 1: the masher from frame 1, first button L, clears with 3 stars, must be at most 1",
                      problems)
        self.assertEqual(len(problems), 3 * 7)


if __name__ == "__main__":
    unittest.main()
