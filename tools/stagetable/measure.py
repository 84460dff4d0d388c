"""How hard a stage is to play, from the arrows' flight through the play screen's own layout.

The swordsman's body and the three swing zones are read from assets/scenes/Stage.json and the arrow's
box from assets/prefabs/ArrowObj.json, so the figures follow the layout. Each arrow is flown frame by
frame as the game flies it (60 frames a second, launches on the frame the launcher's timer falls on,
the first one second after set-up). An arrow can be cut on the frames it lies inside a zone and has
not yet touched the body; an arrow that never touches the body (it flies past, or sticks in the tree)
needs no swing.

A prompt player swings at a side the frame its first uncut arrow comes inside the zone; one swing cuts
every arrow inside that zone; swings are at least the re-arm time apart whatever their side.

The stars a stage earns follow the game's own rule, with its allowances read from src/play/StageTally.h.
"""

import functools
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
STAGE_TALLY = os.path.normpath(os.path.join(HERE, "..", "..", "src", "play", "StageTally.h"))
FPS = 60
# The swordsman re-arms 0.1 s after a swing, on a timed call that runs after that frame's presses: a press
# is taken again from the seventh frame on.
RE_ARM_FRAMES = 7
FIRST_LAUNCH_FRAME = 60  # one second after set-up
VISIBLE_HALF_WIDTH = 3.2  # of the reference screen: the arrow is seen from here on
ZONE_SIDES = {"HitRight": "R", "HitLeft": "L", "HitUp": "U"}


class Box:
    """An axis-aligned box: centre and half sizes."""

    def __init__(self, cx, cy, hx, hy):
        self.cx, self.cy, self.hx, self.hy = cx, cy, hx, hy


def _collider_boxes(objects, parent=(0.0, 0.0, 1.0, 1.0), found=None):
    """{object name: world box of its box collider}, through the parents' positions and scales."""
    found = {} if found is None else found
    px, py, sx, sy = parent
    for o in objects:
        pos = o.get("position", [0, 0, 0])
        scale = o.get("scale", [1, 1, 1])
        here = (px + sx * pos[0], py + sy * pos[1], sx * scale[0], sy * scale[1])
        for c in o.get("components", []):
            if c["class"] == "BoxCollider2D":
                off = c.get("offset", [0, 0])
                found[o["name"]] = Box(here[0] + here[2] * off[0], here[1] + here[3] * off[1],
                                       abs(here[2]) * c["size"][0] / 2, abs(here[3]) * c["size"][1] / 2)
        _collider_boxes(o.get("children", []), here, found)
    return found


@functools.cache
def layout():
    """(body, tree, {side: zone}, arrow) boxes of the play screen, read once when first needed."""
    with open(os.path.join(ASSETS, "scenes", "Stage.json"), encoding="utf-8") as f:
        boxes = _collider_boxes(json.load(f)["objects"])
    with open(os.path.join(ASSETS, "prefabs", "ArrowObj.json"), encoding="utf-8") as f:
        arrow = _collider_boxes(json.load(f)["objects"])["ArrowObj"]
    return boxes["PlayerObj"], boxes["Tree"], {side: boxes[name] for name, side in ZONE_SIDES.items()}, arrow


def _overlaps(arrow, x, y, cos_a, sin_a, box):
    """Whether the arrow's box, centred at (x, y) and turned by the angle, overlaps `box` (separating axes)."""
    ax, ay = arrow.hx, arrow.hy
    dx, dy = x - box.cx, y - box.cy
    if abs(dx) > box.hx + ax * abs(cos_a) + ay * abs(sin_a):
        return False
    if abs(dy) > box.hy + ax * abs(sin_a) + ay * abs(cos_a):
        return False
    if abs(dx * cos_a + dy * sin_a) > ax + box.hx * abs(cos_a) + box.hy * abs(sin_a):
        return False
    return abs(-dx * sin_a + dy * cos_a) <= ay + box.hx * abs(sin_a) + box.hy * abs(cos_a)


class Flight:
    """One arrow's way through the screen: the frames it can be cut on, by side, and where it ends."""

    def __init__(self, launch_frame, x, y, angle, speed):
        self.launch = launch_frame
        self.speed = speed
        a = math.radians(angle)
        cos_a, sin_a = math.cos(a), math.sin(a)
        self.cuttable = {}  # side -> [frames]
        self.touch = None  # the frame it sticks in the body
        self.end = None  # the frame it sticks in the body or the tree; None when it flies past
        self.seen = None  # the first frame it is on the screen
        self.tree = False
        body, tree, zones, arrow = layout()
        for step in range(1, 10 * FPS):
            px, py = x + cos_a * speed * step / FPS, y + sin_a * speed * step / FPS
            frame = launch_frame + step
            if self.seen is None and abs(px) <= VISIBLE_HALF_WIDTH:
                self.seen = frame
            if _overlaps(arrow, px, py, cos_a, sin_a, tree):
                self.tree = True
                self.end = frame
                break
            if _overlaps(arrow, px, py, cos_a, sin_a, body):
                self.touch = self.end = frame
                break
            for side, zone in zones.items():
                if _overlaps(arrow, px, py, cos_a, sin_a, zone):
                    self.cuttable.setdefault(side, []).append(frame)

    @property
    def needs_swing(self):
        return self.touch is not None

    @property
    def due(self):
        """The first frame it can be cut on."""
        return min(f[0] for f in self.cuttable.values()) if self.cuttable else self.touch

    def window(self):
        """Frames from the first on which it can be cut to the frame it would stick."""
        return self.touch - self.due if self.cuttable else 0

    def heard_in(self, side, frame):
        """Whether the zone of `side` holds it, still flying, at `frame` as the zone has heard of it: a zone
        learns of an arrow one physics step late, so the frame just before it sticks is lost."""
        frames = self.cuttable.get(side)
        # A straight flight through a box overlaps it on one run of frames.
        return bool(frames) and frames[0] <= frame <= frames[-1] and (self.end is None or frame < self.end - 1)


def launch_frames(nexts):
    """The frame of each launch, from the nexts (hundredths) as the launcher's timer runs them."""
    frames, frame = [], FIRST_LAUNCH_FRAME
    for n in nexts:
        frames.append(frame)
        if n >= 0:
            frame += max(1, math.ceil(n * FPS / 100 - 1e-4))
    return frames


def flights(script):
    """script: [(x, y, angle, speed, next in hundredths)] -> [Flight]."""
    frames = launch_frames([r[4] for r in script])
    return [Flight(f, r[0], r[1], r[2], r[3]) for f, r in zip(frames, script)]


def prompt_swings(all_flights):
    """[(frame, side)] of a prompt player, and the arrows that still stick in him."""
    swings, cut, last = [], set(), -RE_ARM_FRAMES
    pending = sorted((i for i, f in enumerate(all_flights) if f.needs_swing), key=lambda i: all_flights[i].due)
    end = max((f.touch for f in all_flights if f.needs_swing), default=0)
    frame = pending and all_flights[pending[0]].due
    while pending and frame <= end:
        if frame - last >= RE_ARM_FRAMES:
            inside = {}
            for i in pending:
                for side, frames in all_flights[i].cuttable.items():
                    if frames[0] <= frame <= frames[-1]:
                        inside.setdefault(side, []).append(i)
            if inside:
                # The side whose arrow would stick first.
                side = min(inside, key=lambda s: min(all_flights[i].touch for i in inside[s]))
                swings.append((frame, side))
                cut.update(inside[side])
                last = frame
        pending = [i for i in pending if i not in cut and all_flights[i].touch > frame]
        frame += 1
    hits = sum(1 for i, f in enumerate(all_flights) if f.needs_swing and i not in cut)
    return swings, hits


MASH_ORDER = "LRU"  # the masher's buttons, in turn
MASH_EVERY = 7  # frames between the masher's presses: the re-arm, so every press swings
MISS_HITS = 5  # the arrows that end a stage
CLEAR_FRAMES = FPS  # the clear comes a second after the script's last arrow is dealt with
# The game's frame n is this table's frame n - 1 (the launcher's first timer falls a frame later there),
# and a swing zone hears of an arrow one physics step after it overlaps, while the body's contact comes
# on the step itself: so a press on game frame g sees the zones of this table's frame g - 2, and the
# frame just before an arrow sticks is lost to it.
GAME_FRAME_LAG = 1
ZONE_REPORT_LAG = 1


class Outcome:
    """What a stage came to for one player, when it was decided: the arrows stuck in him (up to the fifth,
    the miss), the swings through a zone that held no flying arrow, and whether it was cleared."""

    def __init__(self, hits, wasted, cleared):
        self.hits, self.wasted, self.cleared = hits, wasted, cleared


def mash(all_flights, first_frame=1, first_side=0):
    """The Outcome of a player who never looks: a press every MASH_EVERY game frames from `first_frame`,
    left, right and up in turn from MASH_ORDER[first_side], each cutting the arrows its zone has heard of."""
    alive = list(all_flights)  # neither cut nor stuck yet
    last = all_flights[-1] if all_flights else None
    hits = wasted = 0
    clear_at = None
    limit = max((f.launch for f in all_flights), default=0) + 10 * FPS + GAME_FRAME_LAG
    for game_frame in range(1, limit + 1):
        frame = game_frame - GAME_FRAME_LAG
        if game_frame >= first_frame and (game_frame - first_frame) % MASH_EVERY == 0:
            side = MASH_ORDER[(first_side + (game_frame - first_frame) // MASH_EVERY) % len(MASH_ORDER)]
            heard = frame - ZONE_REPORT_LAG
            cut = [f for f in alive if f.heard_in(side, heard)]
            if not cut:
                wasted += 1
            if last in cut and clear_at is None:
                clear_at = game_frame + CLEAR_FRAMES
            alive = [f for f in alive if f not in cut]
        stuck = [f for f in alive if f.end == frame]
        hits += sum(1 for f in stuck if f.touch == frame)
        if hits >= MISS_HITS:
            return Outcome(MISS_HITS, wasted, False)
        if last in stuck and clear_at is None:
            clear_at = game_frame + CLEAR_FRAMES
        alive = [f for f in alive if f not in stuck]
        if game_frame == clear_at:
            return Outcome(hits, wasted, True)
    return Outcome(hits, wasted, False)


def mash_hits(all_flights, first_frame=1, first_side=0):
    """The arrows that stick in the masher of `mash`, counted until the stage is missed."""
    return mash(all_flights, first_frame, first_side).hits


def mash_phases(all_flights):
    """{(first frame, first side): Outcome} of the masher over every phase it could start in."""
    return {(1 + offset, side): mash(all_flights, 1 + offset, side) for offset in range(MASH_EVERY)
            for side in range(len(MASH_ORDER))}


def mash_range(all_flights):
    """(fewest, most) hits of the masher over every phase it could start in."""
    hits = [o.hits for o in mash_phases(all_flights).values()]
    return min(hits), max(hits)


@functools.cache
def tally_rule():
    """The constants of the game's tally, by name (StageTally.h)."""
    with open(STAGE_TALLY, encoding="utf-8") as f:
        return {name: int(value) for name, value in re.findall(r"static constexpr int (\w+) = (\d+);", f.read())}


def stars(outcome, arrows):
    """The stars the game gives a stage that came to `outcome` (StageTally::Stars)."""
    rule = tally_rule()
    if not outcome.cleared:
        return 0
    if outcome.hits > 0 or outcome.wasted > arrows // rule["TWO_STAR_ARROWS_PER_WASTE"]:
        return 1
    if outcome.wasted > arrows // rule["THREE_STAR_ARROWS_PER_WASTE"]:
        return 2
    return 3


def fewest_swings(all_flights):
    """The fewest swings that cut every arrow, side by side (each arrow at the side it reaches first, each
    swing as late as its earliest arrow allows), ignoring that the re-arm is shared between sides."""
    windows = {}
    for f in all_flights:
        if f.needs_swing and f.cuttable:
            side = min(f.cuttable, key=lambda s: f.cuttable[s][0])
            windows.setdefault(side, []).append((f.cuttable[side][0], f.cuttable[side][-1]))
    count = 0
    for spans in windows.values():
        at = None
        for first, last in sorted(spans, key=lambda w: w[1]):
            if at is None or first > at:
                at, count = last, count + 1
    return count


def busiest(frames, seconds):
    """The most swings within any `seconds`-long stretch."""
    span, best, j = seconds * FPS, 0, 0
    for i, f in enumerate(frames):
        while frames[j] <= f - span:
            j += 1
        best = max(best, i - j + 1)
    return best


def difficulty(script):
    """A dict of measures for one stage; times in seconds."""
    fl = flights(script)
    swings, hits = prompt_swings(fl)
    frames = [f for f, _ in swings]
    switches = [(b[0] - a[0]) / FPS for a, b in zip(swings, swings[1:]) if a[1] != b[1]]
    needing = [f for f in fl if f.needs_swing]
    phases = mash_phases(fl)
    # The prompt player swings only at a zone holding an arrow it can cut: it wastes none.
    prompt = Outcome(hits, 0, hits < MISS_HITS)
    mash_stars = [stars(o, len(fl)) for o in phases.values() if o.cleared]
    return {
        "arrows": len(fl),
        "swings": len(swings),
        "fewest": fewest_swings(fl),
        "free": len(fl) - len(needing),
        "switch_min": min(switches) if switches else float("inf"),
        "switch_close": sum(1 for s in switches if s < 0.3),
        "peak_1s": busiest(frames, 1),
        "peak_5s": busiest(frames, 5) / 5,
        "window_min": min(f.window() for f in needing) / FPS,
        "reaction_min": min(f.touch - 1 - f.seen for f in needing) / FPS,
        "hits": hits,
        "stars": stars(prompt, len(fl)),
        "mash_hits": phases[(1, 0)].hits,
        "mash_best": min(o.hits for o in phases.values()),
        "mash_worst": max(o.hits for o in phases.values()),
        "mash_clears": len(mash_stars),
        # Of the phases that clear (None when none does).
        "mash_wasted": min((o.wasted for o in phases.values() if o.cleared), default=None),
        "mash_stars": max(mash_stars, default=None),
        "mash_phases": phases,
    }


def score(m):
    """One number to rank stages: the busiest five seconds' swing rate, times how much quicker than 0.6 s the
    quickest arrow must be read and cut, times one plus the share of swings that follow a switch of sides
    within 0.3 s, times the square root of the swings over 80 (five misses end a stage, so every swing is
    one more chance of one)."""
    return (m["peak_5s"] * (0.6 / m["reaction_min"]) * (1 + m["switch_close"] / m["swings"])
            * math.sqrt(m["swings"] / 80))
