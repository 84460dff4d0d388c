"""Composes the desktop icon from the game's own pictures: the swordsman mid-swing on the
evening sky of the play screen, an arrow flying at him from the high left corner.

    icon.py PICTURES_FOLDER OUT.svg
"""
import re
import sys

SIZE = 256


def picture(folder, name):
    """The drawing inside a picture's <svg> element, and its width and height."""
    with open(f"{folder}/{name}.svg", encoding="utf-8") as f:
        text = f.read()
    opening = re.match(r"\s*<svg[^>]*>", text)
    width, height = (float(re.search(rf'{side}="([\d.]+)"', opening.group(0)).group(1))
                     for side in ("width", "height"))
    return text[opening.end():text.rindex("</svg>")], width, height


def placed(drawing, transform):
    return f'<g transform="{transform}">{drawing}</g>'


def compose(folder):
    background, _, _ = picture(folder, "background_play")
    sky = re.search(r'<linearGradient id="sky".*?</linearGradient>', background, re.S).group(0)
    swordsman, width, height = picture(folder, "player_swing1")
    arrow, arrow_width, arrow_height = picture(folder, "arrow")
    scale = SIZE * 0.86 / max(width, height)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}"><defs>{sky}</defs>'
        f'<rect x="4" y="4" width="{SIZE - 8}" height="{SIZE - 8}" rx="44" fill="url(#sky)"/>'
        + placed(arrow, f"translate(22 40) rotate(30) scale(0.95) translate(0 {-arrow_height / 2})")
        + placed(swordsman, f"translate({(SIZE - width * scale) / 2} {SIZE - height * scale - 10}) scale({scale})")
        + "</svg>\n")


if __name__ == "__main__":
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(compose(sys.argv[1]))
