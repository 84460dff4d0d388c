#!/usr/bin/python3
"""Checks that no picture draws a shape of no length or no area (exit 1 naming each one).

The game's rasteriser skips a path whose points all coincide, so a dot drawn as a zero-length
stroke with round caps (the dot of an "!") vanishes; so do circles, ellipses and rectangles of no
size, and lines from a point to itself. A dot is drawn as a circle.
    check_shapes.py [FILE.svg | FOLDER]...   (default: assets/pictures)
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
TOKEN = re.compile(r"([MmLlHhVvCcSsQqTtAaZz])|([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)|([\s,]+)|(.)")
# Numbers each command takes per segment.
ARITY = {"m": 2, "l": 2, "h": 1, "v": 1, "c": 6, "s": 4, "q": 4, "t": 2, "a": 7, "z": 0}


class BadPath(ValueError):
    pass


def tokens(d):
    """Commands and numbers of path data; an arc's flags may be written without separators."""
    out = []
    pos = 0
    while pos < len(d):
        m = TOKEN.match(d, pos)
        command, number, _space, other = m.groups()
        if other:
            raise BadPath(f"unexpected {other!r} at {pos}")
        if command:
            out.append(command)
        elif number:
            out.append(number)
        pos = m.end()
    return out


def subpaths(d):
    """The points (end and control points) of each subpath that draws something: one with a
    segment, or a moveto closed at once."""
    items = tokens(d)
    found = []
    points = []  # the subpath being read, from its moveto
    drawn = False
    x = y = 0.0
    i = 0
    command = None

    def end_subpath(closed):
        if points and (drawn or closed):
            found.append(list(points))

    while i < len(items):
        if items[i][0].isalpha():
            command = items[i]
            i += 1
        elif command is None:
            raise BadPath("path data starts with a number")
        lower = command.lower()
        if lower == "z":
            end_subpath(True)
            if points:
                x, y = points[0]
            points, drawn, command = [(x, y)], False, None
            continue
        args = []
        while len(args) < ARITY[lower]:
            if i >= len(items) or items[i][0].isalpha():
                raise BadPath(f"{command} lacks numbers")
            token = items[i]
            # An arc's two flags are single digits: "011" is three numbers there.
            if lower == "a" and len(args) in (3, 4) and len(token) > 1 and token[0] in "01":
                args.append(float(token[0]))
                items[i] = token[1:]
                continue
            args.append(float(token))
            i += 1
        ox, oy = (x, y) if command.islower() else (0.0, 0.0)
        if lower == "m":
            end_subpath(False)
            x, y = ox + args[0], oy + args[1]
            points, drawn = [(x, y)], False
            # Further pairs after a moveto are lines.
            command = "l" if command.islower() else "L"
            continue
        if not points:
            points = [(x, y)]
        if lower == "h":
            x = ox + args[0]
        elif lower == "v":
            y = oy + args[0]
        elif lower == "a":
            # An arc to its own start is left out; to another point it has length, whatever its radii.
            x, y = ox + args[5], oy + args[6]
        else:
            pairs = [(ox + args[k], oy + args[k + 1]) for k in range(0, len(args), 2)]
            points.extend(pairs[:-1])
            x, y = pairs[-1]
        points.append((x, y))
        drawn = True
    end_subpath(False)
    return found


def zero_length(points):
    return all(abs(px - points[0][0]) < 1e-6 and abs(py - points[0][1]) < 1e-6 for px, py in points)


def number(element, name):
    value = element.get(name, "0").strip()
    m = NUMBER.match(value)
    return float(m.group(0)) if m else 0.0


def problems(svg_text):
    """One line for each shape that draws nothing."""
    found = []
    root = ET.fromstring(svg_text)
    for element in root.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        if tag == "path":
            d = element.get("d", "")
            try:
                for points in subpaths(d):
                    if zero_length(points):
                        found.append(f"a path of no length at {points[0][0]:g},{points[0][1]:g} in d=\"{d[:60]}\"")
            except BadPath as e:
                found.append(f"unreadable path data ({e}) in d=\"{d[:60]}\"")
        elif tag == "line":
            if number(element, "x1") == number(element, "x2") and number(element, "y1") == number(element, "y2"):
                found.append(f"a line of no length at {number(element, 'x1'):g},{number(element, 'y1'):g}")
        elif tag in ("polyline", "polygon"):
            values = [float(v) for v in NUMBER.findall(element.get("points", ""))]
            pairs = list(zip(values[0::2], values[1::2]))
            if pairs and zero_length(pairs):
                found.append(f"a {tag} of no length at {pairs[0][0]:g},{pairs[0][1]:g}")
        elif tag == "circle" and number(element, "r") <= 0:
            found.append("a circle of no radius")
        elif tag == "ellipse" and (number(element, "rx") <= 0 or number(element, "ry") <= 0):
            found.append("an ellipse of no radius")
        elif tag == "rect" and (number(element, "width") <= 0 or number(element, "height") <= 0):
            found.append("a rectangle of no size")
    return found


def pictures(arguments):
    for argument in arguments or [ROOT / "assets" / "pictures"]:
        path = pathlib.Path(argument)
        yield from sorted(path.glob("*.svg")) if path.is_dir() else [path]


def main(arguments):
    failed = 0
    checked = 0
    for picture in pictures(arguments):
        checked += 1
        try:
            found = problems(picture.read_text(encoding="utf-8"))
        except ET.ParseError as e:
            found = [f"not readable as SVG: {e}"]
        for line in found:
            print(f"{picture}: {line}")
        failed += bool(found)
    print(f"{checked - failed} passed, {failed} failed")
    return 1 if failed or not checked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
