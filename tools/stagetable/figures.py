"""The figure language the stage scripts are written in.

A shot is written as a token:
  R0 .. R4   a low lane from the right, bottom (y -1.96) to top (y -0.25), each at its own angle
  L0 .. L4   the same lanes from the left (mirror images)
  R2:167     the centre lane (y -1.16) at another angle, here 167 degrees
  R@0.84     an off-lane point from the right at y 0.84 (190 degrees; 350 from the left)
  U229.5     a high corner, y 3.9: 229..230.5 from the right, 309..310 from the left
  R2*6       any token with its own speed after a star (else the figure's or the stage's speed)
A figure is a list of shots; times are whole hundredths of a second so that sums stay exact.
"""

import math
from dataclasses import dataclass

from bounds import HIGH_Y

LANE_Y = (-1.96, -1.56, -1.16, -0.73, -0.25)
RIGHT_ANGLES = (170, 175, 180, 185, 190)
OFF_LANE_ANGLE = {"R": 190, "L": 350}
BREATHER = "breather"
# Where arrivals are aimed: the outer edge of the side swing zones of the play screen, |x| = 1.9, reached
# by an arrow's head half an arrow (0.86 long) ahead of its centre. Fixed here, so that the table does
# not move when the play screen is retouched; measure.py follows the screen itself.
SIDE_ZONE_EDGE = 1.9
ARROW_HALF_LENGTH = 0.43


@dataclass(frozen=True)
class Shot:
    token: str
    x: float
    y: float
    angle: float
    speed: float | None
    next: int | str  # hundredths of a second, or BREATHER until the stage fills it in

    @property
    def side(self):
        """'R', 'L' (low) or 'HR', 'HL' (the high corners)."""
        if self.y == HIGH_Y:
            return "HR" if self.x > 0 else "HL"
        return "R" if self.x > 0 else "L"


def _number(text):
    value = float(text)
    return int(value) if value == int(value) else value


def mirror_angle(angle):
    return _number(f"{(180 - angle) % 360:g}")


def point(token):
    """(x, y, angle) of a token without its speed."""
    if token[0] == "U":
        angle = _number(token[1:])
        return (4 if angle < 270 else -4), HIGH_Y, angle
    side, rest = token[0], token[1:]
    if side not in "RL":
        raise ValueError(f"unknown shot {token!r}")
    x = 4 if side == "R" else -4
    if rest.startswith("@"):
        return x, _number(rest[1:]), OFF_LANE_ANGLE[side]
    lane, _, angle = rest.partition(":")
    right_angle = RIGHT_ANGLES[int(lane)]
    default = right_angle if side == "R" else mirror_angle(right_angle)
    return x, LANE_Y[int(lane)], _number(angle) if angle else default


def shot(token, speed, next_):
    name, _, own_speed = token.partition("*")
    x, y, angle = point(name)
    return Shot(name, x, y, angle, float(own_speed) if own_speed else speed, next_)


def hundredths(seconds):
    return seconds if seconds == BREATHER else round(seconds * 100)


def seq(tokens, gap, then=None, speed=None):
    """Shots one after another, `gap` apart (one value, or one per pair), then `then` before what follows."""
    names = tokens.split()
    gaps = list(gap) if isinstance(gap, (list, tuple)) else [gap] * (len(names) - 1)
    if len(gaps) != len(names) - 1:
        raise ValueError(f"{len(names)} shots need {len(names) - 1} gaps, got {len(gaps)}: {tokens}")
    if then is None:
        then = gaps[-1] if gaps else gap
    gaps.append(then)
    return [shot(name, speed, hundredths(g)) for name, g in zip(names, gaps)]


def alternate(first, second, gap, then=None, speed=None):
    """Interleaves two token lists: a1 b1 a2 b2 ... (the longer list finishes alone)."""
    a, b = first.split(), second.split()
    merged = [t for pair in zip(a, b) for t in pair] + a[len(b):] + b[len(a):]
    return seq(" ".join(merged), gap, then, speed)


def mirrored(tokens):
    """The same figure thrown from the other side: R<->L, high corners by nearest mirror angle."""
    high = {229: 309, 229.5: 309, 230: 310, 230.5: 309.5, 309: 230.5, 309.5: 230.5, 310: 230}
    out = []
    for token in tokens.split():
        name, star, own_speed = token.partition("*")
        if name[0] == "U":
            other = f"U{high[_number(name[1:])]:g}"
        else:
            other = ("L" if name[0] == "R" else "R") + name[1:]
            if ":" in name:
                lane, _, angle = name[1:].partition(":")
                other = f"{other[0]}{lane}:{mirror_angle(_number(angle)):g}"
        out.append(other + star + own_speed)
    return " ".join(out)


def lanes(side, digits):
    """'R', '0242' -> 'R0 R2 R4 R2'."""
    return " ".join(side + d for d in digits)


def cycle(tokens, count):
    """`count` shots cycling through `tokens`: 'U230 U229.5', 3 -> 'U230 U229.5 U230'."""
    names = tokens.split()
    return " ".join(names[i % len(names)] for i in range(count))


def fan(side, angles, gap, then=None, speed=None):
    """The centre lane thrown at a spread of angles: a fan."""
    return seq(" ".join(f"{side}2:{a:g}" for a in angles), gap, then, speed)


def arrive(tokens, due, then, speed=None):
    """Shots launched so that each comes inside its swing zone at its own time of `due` (seconds, any origin):
    a fast arrow launched after a slow one can arrive with it, before it, or just behind it."""
    names = tokens.split()
    if len(due) != len(names):
        raise ValueError(f"{len(names)} shots need {len(names)} due times: {tokens}")
    launches = []
    for name, at in zip(names, due):
        s = shot(name, speed, 0)
        if s.speed is None:
            raise ValueError(f"arrive {tokens}: {name} needs a speed")
        if s.side not in ("R", "L"):
            raise ValueError(f"arrive {tokens}: {name} is not a low lane")
        flight = seconds_to_side_zone(s.x, s.angle, s.speed)
        launches.append((round((at - flight) * 100), name))
    launches.sort()
    gaps = [(b[0] - a[0]) / 100 for a, b in zip(launches, launches[1:])]
    if any(g < 0.01 for g in gaps):
        raise ValueError(f"arrive {tokens}: two launches fall in the same hundredth")
    return seq(" ".join(n for _, n in launches), gaps, then, speed)


def seconds_to_side_zone(x, angle, speed):
    """Seconds from launch until the arrow's head crosses the outer edge of the side swing zone."""
    across = abs(math.cos(math.radians(angle)))
    return (abs(x) - SIDE_ZONE_EDGE - ARROW_HALF_LENGTH * across) / (speed * across)


@dataclass
class Stage:
    number: int
    speed: float
    end: float  # the next of the last record: negative
    figures: list

    def shots(self, last_launch):
        """The stage's shots with the stage speed filled in, its breather sized so that the last launch
        lands at `last_launch` hundredths after set-up, and its last record marked."""
        flat = [s for figure in self.figures for s in figure]
        flat = [s if s.speed is not None else Shot(s.token, s.x, s.y, s.angle, self.speed, s.next) for s in flat]
        body = flat[:-1]
        breathers = [i for i, s in enumerate(body) if s.next == BREATHER]
        if len(breathers) > 1:
            raise ValueError(f"stage {self.number}: more than one breather")
        fixed = 100 + sum(s.next for s in body if s.next != BREATHER)
        if breathers:
            i = breathers[0]
            s = body[i]
            body[i] = Shot(s.token, s.x, s.y, s.angle, s.speed, last_launch - fixed)
        last = flat[-1]
        return body + [Shot(last.token, last.x, last.y, last.angle, last.speed, round(self.end * 100))]
