#!/usr/bin/env bash
# Records the game's rule-level traces: what the rules decide (screens, sounds, stored values,
# launches, pages, adverts, analytics), without log lines or timings of the look.
#   tools/ruletrace/record.sh [BINARY] OUTDIR
# Two recordings of two builds are the same game when `diff -r` finds nothing between them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ge 2 ]; then bin=$1; shift; else bin=$here/../../build/src/vorrel; fi
out=${1:?usage: record.sh [BINARY] OUTDIR}
mkdir -p "$out"
offline=(--promo-url http://127.0.0.1:9/none)

# Only the events the rules decide, each with its fields in a fixed order.
rules() {
  python3 -c '
import json, sys
keep = {"scene": ["name"], "sound": ["clip", "volume"], "store": ["key", "value"],
        "spawn": ["object", "x", "y", "angle"], "url": ["url"], "quit": [], "ad": ["what"],
        "analytics": ["name", "param", "value"], "loaded": ["key", "value"]}
for line in sys.stdin:
    line = line.strip()
    if not line.startswith("{"):
        continue
    e = json.loads(line)
    fields = keep.get(e["event"])
    if fields is None:
        continue
    # The analytics check completes on a worker thread, so its events come a frame early or late.
    frame = "-" if e["event"] == "analytics" else e["frame"]
    print(frame, e["event"], *[json.dumps(e.get(f)) for f in fields])
'
}

run() {
  local name=$1
  shift
  "$bin" --headless "${offline[@]}" --trace - "$@" 2>/dev/null | rules >"$out/$name.txt"
}

for n in $(seq 1 20); do
  run "stage$n-bot" --scene "Stage$n" --autoplay --until-scene MenuLayer --frames 20000
  run "stage$n-idle" --scene "Stage$n" --until-scene ResultLayer --frames 20000
done
run stage20-to-ending --scene Stage20 --autoplay --until-scene ClearLayer --frames 20000
run ending --scene ClearLayer --frames 1500
run navigation --script "$here/navigation.script" --frames 1090
run navigation-android --platform android --script "$here/navigation.script" --frames 1090
echo "wrote $(ls "$out" | wc -l) rule traces into $out"
