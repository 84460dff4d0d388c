#!/usr/bin/python3
"""Checks the direction of the includes under src/ (run from anywhere; exit 1 on a breach).

- Each layer includes only its own level or lower: engine <- services <- effects <- screens <-
  play <- game <- main.cpp and web/main.cpp (tests, benchmarks and fuzzers may include any layer).
- The game's build settings (BuildSettings.h) are the game's: the engine does not include them.
- engine/core knows the advert and analytics interfaces, never their concrete classes, app/ or
  a backend.
- Only the engine's adapters include a platform library: SDL in engine/backend/, Box2D in
  engine/physics/, curl in engine/io/CurlHttp and CurlLibrary, libpng and libjpeg in
  engine/render/PictureDecoder.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
LAYERS = ["engine", "services", "effects", "screens", "play", "game"]
# The programs stand above every layer: the desktop's and the web page's.
PROGRAMS = ("main.cpp", "web/main.cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
CORE_MAY_INCLUDE_SDK = {"engine/sdk/Ads.h", "engine/sdk/Analytics.h"}
# Platform libraries, each with the folders (or files) that may include it.
PLATFORM = [
    (re.compile(r"^SDL(2/|_|\.h)"), ("engine/backend/",)),
    (re.compile(r"^box2d/"), ("engine/physics/",)),
    (re.compile(r"^curl/"), ("engine/io/CurlHttp.", "engine/io/CurlLibrary.")),
    (re.compile(r"^(png|jpeglib)\.h$"), ("engine/render/PictureDecoder.",)),
]


def level(path):
    """The layer rank of a file or include path under src/; None when it is in no layer."""
    first = path.split("/", 1)[0]
    if first in LAYERS:
        return LAYERS.index(first)
    return len(LAYERS) if path in PROGRAMS else None


def breaches(relative, text):
    own = level(relative)
    for included in INCLUDE.findall(text):
        target = level(included)
        if target is not None and included not in PROGRAMS and target > own:
            yield f"{included} is a higher layer than {relative.split('/')[0]}"
        if included == "BuildSettings.h" and own == 0:
            yield "BuildSettings.h belongs to the game, not the engine"
        if relative.startswith("engine/core/"):
            if included.startswith(("engine/app/", "engine/backend/")):
                yield f"engine/core includes {included}"
            if included.startswith("engine/sdk/") and included not in CORE_MAY_INCLUDE_SDK:
                yield f"engine/core includes the concrete {included}"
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
