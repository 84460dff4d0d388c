"""How hard a stage is to play, from the arrows' flight alone.

Assumptions (the play screen's layout decides the real figures):
  - the swordsman stands at (0, -1.1); an arrow must be cut when it first comes within CUT_RADIUS (0.9)
    world units of that point, so it is due at launch + (path length to that circle) / speed;
  - an arrow whose straight path never comes that close flies past him and needs no press;
  - it can be cut until it reaches the swordsman's body, BODY_RADIUS (0.4) from that point, so it stays
    cuttable for (CUT_RADIUS - BODY_RADIUS) / speed seconds after it is due;
  - arrows from the right need a right swing, from the left a left swing, from either high corner an up
    swing; one swing cuts every arrow of its side that is cuttable at that instant, so a player swings when
    the last arrow of such a group comes due.
"""

import math

CENTRE = (0.0, -1.1)
CUT_RADIUS = 0.9
BODY_RADIUS = 0.4
RE_ARM = 0.1
WINDOW = 5.0


def due_distance(x, y, angle):
    """Path length from the launch point to the cut circle, or None when the arrow flies past."""
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    cx, cy = CENTRE[0] - x, CENTRE[1] - y
    along = cx * dx + cy * dy
    miss2 = cx * cx + cy * cy - along * along
    if along <= 0 or miss2 > CUT_RADIUS * CUT_RADIUS:
        return None
    return along - math.sqrt(CUT_RADIUS * CUT_RADIUS - miss2)


def press_side(shot_side):
    return "U" if shot_side in ("HR", "HL") else shot_side


def presses(records):
    """records: (launch time s, x, y, angle, speed, side). Returns [(time, swing side)] in time order: the
    fewest swings that cut every arrow that would reach the swordsman."""
    windows = {}
    for launch, x, y, angle, speed, side in records:
        d = due_distance(x, y, angle)
        if d is not None:
            due = launch + d / speed
            windows.setdefault(press_side(side), []).append((due, due + (CUT_RADIUS - BODY_RADIUS) / speed))
    result = []
    for side, spans in windows.items():
        spans.sort()
        press, closes = None, None
        for due, hits in spans:
            if press is not None and due <= closes:
                press, closes = due, min(closes, hits)
                continue
            if press is not None:
                result.append((press, side))
            press, closes = due, hits
        result.append((press, side))
    return sorted(result)


def difficulty(records):
    """A dict of measures for one stage."""
    ps = presses(records)
    times = [t for t, _ in ps]
    switch = [b[0] - a[0] for a, b in zip(ps, ps[1:]) if a[1] != b[1]]
    same = [b[0] - a[0] for a, b in zip(ps, ps[1:]) if a[1] == b[1]]
    busiest, j = 0, 0
    for i, t in enumerate(times):
        while times[j] <= t - WINDOW:
            j += 1
        busiest = max(busiest, i - j + 1)
    warnings = []
    for launch, x, y, angle, speed, side in records:
        d = due_distance(x, y, angle)
        if d is not None:
            warnings.append(d / speed)
    mean_gap = (times[-1] - times[0]) / (len(times) - 1) if len(times) > 1 else 0.0
    return {
        "presses": len(ps),
        "passing": len(records) - len(warnings),
        "switch_min": min(switch) if switch else float("inf"),
        "switch_close": sum(1 for s in switch if s < 0.3),
        "same_min": min(same) if same else float("inf"),
        "peak_rate": busiest / WINDOW,
        "mean_gap": mean_gap,
        "warning_min": min(warnings) if warnings else float("inf"),
    }


def score(m):
    """One number to rank stages: the busiest press rate, weighted up by how little time the closest
    switch between sides and the fastest arrow leave."""
    return m["peak_rate"] * math.sqrt(0.5 / max(m["switch_min"], RE_ARM)) * math.sqrt(1.2 / m["warning_min"])
