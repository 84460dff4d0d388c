#!/usr/bin/python3
"""Checks the direction of the includes under src/ (run from anywhere; exit 1 on a breach).

- Each layer includes only its own folder or a lower level: engine <- services <- effects <-
  navigation <- screens and play side by side (neither includes the other) <- game <- the programs,
  desktop/ and web/ (tests, benchmarks and fuzzers may include any layer).
- Inside the engine likewise, each part only its own folder or a lower level: core <- io, audio,
  input <- physics, render, sdk <- app <- backend/sdl <- backend/web (the browser's parts of the
  SDL backend).
- The game's build settings (BuildSettings.h) are the game's: the engine does not include them.
- Only the engine's adapters include a platform library: SDL in engine/backend/, Box2D in
  engine/physics/, curl in engine/io/CurlHttp and CurlLibrary, libpng and libjpeg in
  engine/io/PictureDecoder.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
LAYERS = {"engine": 0, "services": 1, "effects": 2, "navigation": 3, "screens": 4, "play": 4, "game": 5}
# The programs stand above every layer: the desktop's and the web page's.
PROGRAMS = ("desktop", "web")
ENGINE_LEVELS = {"core": 0, "io": 1, "audio": 1, "input": 1, "physics": 2, "render": 2, "sdk": 2, "app": 3,
                 "backend/sdl": 5, "backend/web": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
# Platform libraries, each with the folders (or files) that may include it.
PLATFORM = [
    (re.compile(r"^SDL(2/|_|\.h)"), ("engine/backend/",)),
    (re.compile(r"^box2d/"), ("engine/physics/",)),
    (re.compile(r"^curl/"), ("engine/io/CurlHttp.", "engine/io/CurlLibrary.")),
    (re.compile(r"^(png|jpeglib)\.h$"), ("engine/io/PictureDecoder.",)),
]


def level(path):
    """The layer rank of a file or include path under src/; None when it is in no layer."""
    first = path.split("/", 1)[0]
    if first in LAYERS:
        return LAYERS[first]
    return max(LAYERS.values()) + 1 if first in PROGRAMS else None


def engine_part(path):
    """The engine part ("core", "backend/sdl", ...) of a file or include path, or None."""
    parts = path.split("/")
    if parts[0] != "engine" or len(parts) < 3:
        return None
    return "/".join(parts[1:3]) if parts[1] == "backend" else parts[1]


def breaches(relative, text):
    own = level(relative)
    for included in INCLUDE.findall(text):
        target = level(included)
        folder, other_folder = relative.split("/")[0], included.split("/")[0]
        if target is not None and target > own:
            yield f"{included} is a higher layer than {folder}"
        elif target is not None and target == own and other_folder != folder and own in LAYERS.values():
            yield f"{included}: {folder} and {other_folder} stand side by side and meet only below"
        if included == "BuildSettings.h" and own == 0:
            yield "BuildSettings.h belongs to the game, not the engine"
        part, other = engine_part(relative), engine_part(included)
        if part and other and other != part and ENGINE_LEVELS[other] >= ENGINE_LEVELS[part]:
            yield f"engine/{part} may not include engine/{other} ({included})"
        for pattern, allowed in PLATFORM:
            if pattern.match(included) and not relative.startswith(allowed):
                yield f"{included} outside {', '.join(allowed)}"


def main():
    found = 0
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(SRC).as_posix()
        for breach in breaches(relative, path.read_text(encoding="utf-8")):
            print(f"src/{relative}: {breach}")
            found += 1
    if found:
        print(f"{found} include(s) against the layer rule", file=sys.stderr)
        return 1
    print("includes follow the layer rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())
