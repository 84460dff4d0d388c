#!/usr/bin/env bash
# Renders every screen of the game headless at the app stores' screenshot sizes.
#   tools/screenshots/store-shots.sh [BINARY] [OUTDIR]
# Writes OUTDIR/WxH/NN-screen.png for each size; the promotion list is not fetched (a closed port),
# so the title shows the game's own four icons.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/src/vorrel}
out=${2:-store-shots}
sizes=(1290x2796 1242x2208 2048x2732 1080x1920)
offline=(--promo-url http://127.0.0.1:9/none)

# name | frame of the picture | flags
shots=(
  "01-title|200|--scene TitleLayer ${offline[*]}"
  "02-stage-select|40|--scene MenuLayer --set DB_MAX_STAGE_NO=7"
  "03-help|40|--scene HelpLayer"
  "04-settings|40|--scene EditLayer"
  "05-stage-mid-play|700|--scene Stage7 --autoplay"
  "06-miss|470|--scene Stage1"
  "07-clear|2760|--scene Stage1 --autoplay"
  "08-result|423|--scene Stage4"
  "09-ending|420|--scene ClearLayer"
)

for size in "${sizes[@]}"; do
  mkdir -p "$out/$size"
  for shot in "${shots[@]}"; do
    IFS='|' read -r name frame flags <<<"$shot"
    # shellcheck disable=SC2086  # the flags are words on purpose
    "$bin" --headless --window "$size" --frames $((frame + 1)) $flags \
      --screenshot "$frame:$out/$size/$name.png" >/dev/null 2>&1
  done
done
echo "wrote ${#shots[@]} screens at ${#sizes[@]} sizes into $out"
