#!/usr/bin/env python3
"""Composes, checks and measures the stage table data/stages.csv.

  stagetable.py write [CSV]    compose the table from the figures in stages.py and write it (not while
                               a bound is broken)
  stagetable.py diff [CSV]     exit 1 when the file differs from the composition
  stagetable.py check [CSV]    check the file against every bound of bounds.py, and the stars: three for the
                               prompt player on every stage, at most one for the masher on every stage it
                               clears from any of its phases
  stagetable.py report [--markdown] [CSV]
                               print the difficulty measures of each stage (see measure.py), or
                               the Markdown table docs/stages.md shows
  stagetable.py docs [--write] [DOC [CSV]]
                               exit 1 when the table of DOC (docs/stages.md) differs from what
                               report --markdown prints; --write writes it there
  stagetable.py show N         print stage N figure by figure as composed
"""

import collections
import os
import re
import sys

import bounds
import measure
import stages

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CSV = os.path.normpath(os.path.join(HERE, "..", "..", "data", "stages.csv"))
HEADER = "stage,x,y,angle,speed,next"
# Plain decimals only, as the game's reader takes them (no spaces, exponents, nan or digit separators).
NUMBER = re.compile(r"-?\d+(\.\d+)?")


def fmt(value):
    return f"{value:g}"


def compose():
    """[(stage, x, y, angle, speed, next in hundredths)] in table order."""
    rows = []
    for number in sorted(stages.STAGES):
        stage = stages.STAGES[number]
        for s in stage.shots(bounds.STAGES[number][6]):
            rows.append((number, s.x, s.y, s.angle, s.speed, s.next))
    return rows


def to_csv(rows):
    lines = [HEADER] + [",".join([str(r[0])] + [fmt(v) for v in r[1:5]] + [fmt(r[5] / 100)]) for r in rows]
    return "\n".join(lines) + "\n"


def read_csv(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if not lines or lines[0] != HEADER:
        sys.exit(f"{path}:1: the header must be {HEADER}")
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        cols = line.split(",")
        if len(cols) != 6:
            sys.exit(f"{path}:{n}: expected 6 columns, found {len(cols)}")
        if not all(NUMBER.fullmatch(c) for c in cols):
            sys.exit(f"{path}:{n}: not a number in {line!r}")
        values = [float(c) for c in cols]
        if values[0] != int(values[0]) or abs(values[5] * 100 - round(values[5] * 100)) > 1e-6:
            sys.exit(f"{path}:{n}: the stage must be a whole number and next a whole hundredth: {line!r}")
        rows.append((int(values[0]), *(plain(v) for v in values[1:5]), round(values[5] * 100)))
    return rows


def plain(v):
    return int(v) if v == int(v) else v


def side_of(x, y):
    if y == bounds.HIGH_Y:
        return "HR" if x > 0 else "HL"
    return "R" if x > 0 else "L"


def by_stage(rows):
    table = collections.defaultdict(list)
    for r in rows:
        table[r[0]].append(r)
    return table


def figure_of(number, record):
    """'figure K (its first shots)' of stages.py that composes record `record` (from 1) of stage `number`."""
    first = 1
    for k, figure in enumerate(stages.STAGES[number].figures if number in stages.STAGES else [], start=1):
        if record < first + len(figure):
            tokens = [s.token for s in figure]
            shown = " ".join(tokens[:6]) + (" ..." if len(tokens) > 6 else "")
            return f"figure {k} ({shown})"
        first += len(figure)
    return "no figure"


def at(number, record):
    return f"stage {number} record {record}, {figure_of(number, record)}"


def seconds(hundredths):
    return None if hundredths is None else fmt(hundredths / 100)


def check_stage(number, script):
    """The problems of one stage against its bounds."""
    records, speeds, right, left, high_right, high_left, last_launch, shortest, longest, end = bounds.STAGES[number]
    problems = []
    sides = collections.Counter(side_of(r[1], r[2]) for r in script)
    nexts = [r[5] for r in script[:-1]]
    counts = {
        "records": (len(script), records),
        "speeds": (dict(collections.Counter(r[4] for r in script)), speeds),
        "records from the right": (sides["R"], right),
        "records from the left": (sides["L"], left),
        "records from the high right": (sides["HR"], high_right),
        "records from the high left": (sides["HL"], high_left),
        "last launch": (seconds(100 + sum(nexts)), seconds(last_launch)),
        "shortest next": (seconds(min(nexts, default=None)), seconds(shortest)),
        "longest next": (seconds(max(nexts, default=None)), seconds(longest)),
    }
    for name, (got, wanted) in counts.items():
        if got != wanted:
            problems.append(f"stage {number}: {name} is {got}, must be {wanted}")
    for i, r in enumerate(script, start=1):
        if r[4] not in speeds:
            problems.append(f"{at(number, i)}: speed {fmt(r[4])} is not one of the stage's {sorted(speeds)}")
        if (r[1], r[2], r[3]) not in bounds.POINTS:
            problems.append(f"{at(number, i)}: no such launch point and angle {r[1:4]}")
        if i < len(script) and not shortest <= r[5] <= longest:
            problems.append(f"{at(number, i)}: next {seconds(r[5])} outside {seconds(shortest)} to {seconds(longest)}")
    if script and script[-1][5] != end:
        problems.append(f"{at(number, len(script))}: the last record's next is {seconds(script[-1][5])}, "
                        f"must be {seconds(end)}")
    for record, want in bounds.FIXED.get(number, {}).items():
        got = tuple(script[record - 1][1:]) if record <= len(script) else None
        if got != want:
            problems.append(f"{at(number, record)}: is {got}, must be {want} (x, y, angle, speed, next in hundredths)")
    return problems


def check(rows):
    """Every bound the table breaks, as readable lines naming the stage and the figure."""
    problems = []
    table = by_stage(rows)
    if sorted(table) != list(range(1, bounds.STAGE_COUNT + 1)):
        problems.append(f"stages present: {sorted(table)}, must be 1 to {bounds.STAGE_COUNT}")
    if [r[0] for r in rows] != sorted(r[0] for r in rows):
        problems.append("stages are not in order 1 to 20")
    for number in bounds.STAGES:
        problems += check_stage(number, table.get(number, []))
    counts = collections.Counter((r[1], r[2], r[3]) for r in rows)
    for key, wanted in bounds.POINTS.items():
        if counts[key] != wanted:
            used = collections.Counter(r[0] for r in rows if (r[1], r[2], r[3]) == key)
            problems.append(f"point {key}: {counts[key]} records, must be {wanted} ({counts[key] - wanted:+d}); "
                            f"used in stages {dict(sorted(used.items()))}")
    return problems


REPORT_COLUMNS = (
    # (heading printed, heading in docs/stages.md, measure, format, unit: printed without its space)
    ("arrows", "Arrows", "arrows", "{:d}", ""),
    ("free", "Free", "free", "{:d}", ""),
    ("swings", "Swings", "swings", "{:d}", ""),
    ("fewest", "Fewest", "fewest", "{:d}", ""),
    ("switch min", "Closest switch", "switch_min", "{:.2f}", " s"),
    ("switches <0.3s", "Switches < 0.3 s", "switch_close", "{:d}", ""),
    ("busiest 1s", "Busiest 1 s", "peak_1s", "{:d}", ""),
    ("busiest 5s", "Busiest 5 s", "peak_5s", "{:.1f}", "/s"),
    ("window min", "Shortest window", "window_min", "{:.2f}", " s"),
    ("reaction min", "Shortest reaction", "reaction_min", "{:.2f}", " s"),
    ("hits", "Prompt hits", "hits", "{:d}", ""),
    ("stars", "Prompt stars", "stars", "{:d}", ""),
    ("mash hits", "Mash hits", "mash_hits", "{:d}", ""),
    ("mash best", "best", "mash_best", "{:d}", ""),
    ("mash worst", "worst", "mash_worst", "{:d}", ""),
    ("mash clears", "Mash clears", "mash_clears", "{:d}", ""),
    ("mash wasted", "wasted", "mash_wasted", "{:d}", ""),
    ("mash stars", "stars", "mash_stars", "{:d}", ""),
)
# The generated table in docs/stages.md lies between these two lines.
DOC_BEGIN = "<!-- stagetable.py report --markdown: begin -->"
DOC_END = "<!-- stagetable.py report --markdown: end -->"
DEFAULT_DOC = os.path.normpath(os.path.join(HERE, "..", "..", "docs", "stages.md"))


def star_problems(rows):
    """Where the star rule fails the players it is tuned for: the prompt player must earn three stars on every
    stage, the masher at most one on every stage it clears, from every phase."""
    problems = []
    for number, script in sorted(scripts(rows).items()):
        m = measure.difficulty(script)
        if m["stars"] != 3:
            problems.append(f"stage {number}: the prompt player earns {m['stars']} stars, must be 3")
        for (first, side), outcome in sorted(m["mash_phases"].items()):
            earned = measure.stars(outcome, m["arrows"])
            if earned > 1:
                problems.append(f"stage {number}: the masher from frame {first}, first button "
                                f"{measure.MASH_ORDER[side]}, clears with {earned} stars, must be at most 1")
    return problems


def cell(value, form, unit=""):
    """A measure as the report prints it; "-" where there is none."""
    return "-" if value is None else form.format(value) + unit


def scripts(rows):
    """{stage: [(x, y, angle, speed, next in hundredths)]}."""
    return {number: [r[1:] for r in script] for number, script in by_stage(rows).items()}


def report(rows):
    """One line of difficulty measures per stage (see measure.py for what each means)."""
    headings = [h for h, _, _, _, _ in REPORT_COLUMNS] + ["score"]
    lines = ["stage  " + "  ".join(headings)]
    for number, script in sorted(scripts(rows).items()):
        m = measure.difficulty(script)
        cells = [cell(m[key], f, unit.strip()).rjust(len(h)) for h, _, key, f, unit in REPORT_COLUMNS]
        lines.append(f"{number:5d}  " + "  ".join(cells) + f"  {measure.score(m):5.1f}")
    return lines


def markdown_report(rows):
    """The same measures as the Markdown table of docs/stages.md."""
    headings = ["Stage"] + [h for _, h, _, _, _ in REPORT_COLUMNS] + ["Score"]
    lines = ["| " + " | ".join(headings) + " |", "|" + "---|" * len(headings)]
    for number, script in sorted(scripts(rows).items()):
        m = measure.difficulty(script)
        cells = [str(number)] + [cell(m[key], f, unit) for _, _, key, f, unit in REPORT_COLUMNS]
        cells.append(f"{measure.score(m):.1f}")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def doc_table(text, path):
    """(lines before, the table's lines, lines after) of a document holding the generated table."""
    lines = text.splitlines()
    if lines.count(DOC_BEGIN) != 1 or lines.count(DOC_END) != 1 or lines.index(DOC_BEGIN) > lines.index(DOC_END):
        sys.exit(f"{path}: needs one line {DOC_BEGIN} and, after it, one line {DOC_END}")
    begin, end = lines.index(DOC_BEGIN), lines.index(DOC_END)
    return lines[:begin + 1], lines[begin + 1:end], lines[end:]


def doc_problems(text, table, path):
    """Where the document's table differs from `table` (its lines), as lines naming the document's line."""
    before, found, _ = doc_table(text, path)
    for n, (got, want) in enumerate(zip(found, table), start=len(before) + 1):
        if got != want:
            return [f"{path}:{n}: the stage table differs from stagetable.py report --markdown",
                    f"  document: {got}", f"  tool:     {want}"]
    if len(found) != len(table):
        return [f"{path}:{len(before) + 1}: the stage table has {len(found)} lines, "
                f"stagetable.py report --markdown prints {len(table)}"]
    return []


def show(number):
    """The stage as composed: each launch, when it comes inside a zone and when it would stick, by figure."""
    shots = stages.STAGES[number].shots(bounds.STAGES[number][6])
    script = [(s.x, s.y, s.angle, s.speed, s.next) for s in shots]
    figure = None
    for i, (s, f) in enumerate(zip(shots, measure.flights(script)), start=1):
        if figure_of(number, i) != figure:
            figure = figure_of(number, i)
            print(figure)
        if f.needs_swing and f.cuttable:
            fate = f"cut {f.due / measure.FPS:6.2f}s-{(f.touch - 1) / measure.FPS:6.2f}s at {'/'.join(f.cuttable)}"
        else:
            fate = "sticks in the tree" if f.tree else "flies past"
        print(f"{i:4d} {f.launch / measure.FPS:6.2f}s  {s.token:8s} {s.speed:4g}  next {s.next / 100:<5g} {fate}")
    m = measure.difficulty(script)
    print("measures:", " ".join(f"{key}={cell(m[key], '{:g}')}" for _, _, key, _, _ in REPORT_COLUMNS),
          f"score={measure.score(m):.1f}")
    for p in check_stage(number, [(number, *r) for r in script]):
        print(p)


def docs(doc, csv, write):
    """Checks, or with `write` rewrites, the generated table of `doc` against the report of `csv`."""
    try:
        with open(doc, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        sys.exit(f"{doc}: {e.strerror}")
    table = [""] + markdown_report(read_csv(csv)) + [""]
    if write:
        before, _, after = doc_table(text, doc)
        with open(doc, "w", encoding="utf-8") as f:
            f.write("\n".join(before + table + after) + "\n")
        print(f"wrote the stage table into {doc}")
        return 0
    problems = doc_problems(text, table, doc)
    for p in problems:
        print(p)
    if problems:
        print("stagetable.py docs --write writes the table there")
        return 1
    print(f"{doc} holds the table stagetable.py report --markdown prints")
    return 0


def main(argv):
    if len(argv) < 2 or argv[1] not in ("write", "diff", "check", "report", "docs", "show"):
        sys.exit(__doc__)
    command = argv[1]
    flags = {a for a in argv[2:] if a.startswith("--")}
    args = [a for a in argv[2:] if not a.startswith("--")]
    if flags - {"report": {"--markdown"}, "docs": {"--write"}}.get(command, set()):
        sys.exit(__doc__)
    if command == "show":
        show(int(args[0]))
        return 0
    if command == "docs":
        return docs(args[0] if args else DEFAULT_DOC, args[1] if len(args) > 1 else DEFAULT_CSV, "--write" in flags)
    path = args[0] if args else DEFAULT_CSV
    if command == "write":
        rows = compose()
        problems = check(rows)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print(f"{len(problems)} problems: {path} left as it was", file=sys.stderr)
            return 1
        with open(path, "w", encoding="utf-8") as f:
            f.write(to_csv(rows))
        print(f"wrote {len(rows)} records to {path}")
        return 0
    if command == "diff":
        with open(path, encoding="utf-8") as f:
            same = f.read() == to_csv(compose())
        print("the table matches its figures" if same else f"{path} differs from the figures in stages.py")
        return 0 if same else 1
    rows = read_csv(path)
    if command == "check":
        problems = check(rows) + star_problems(rows)
        for p in problems:
            print(p)
        print(f"{len(rows)} records, {len(problems)} problems")
        return 1 if problems else 0
    print("\n".join(markdown_report(rows) if "--markdown" in flags else report(rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
