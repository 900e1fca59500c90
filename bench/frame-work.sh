#!/usr/bin/env bash
# The player's frame in a window at 1280x720 on Mesa's software renderer,
# from the eye with the autoplay bot, per map: work per frame and draw calls
# as the game logs them. RENDER='{"shadows":1,"bakedOcclusion":1}' overrides
# the template data's "render" for the run (on a copy of the assets).
# Usage: bench/frame-work.sh [SECONDS] [MAP...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arena="${ARENA:-$root/build/release/arena}"
seconds="${1:-20}"
shift || true
maps=("$@")
[ ${#maps[@]} -gt 0 ] || maps=(Labyrinth BigCity DeDust2 Lloydminster Backrooms)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
assets="$root/assets"
if [ -n "${RENDER:-}" ]; then
  cp -r "$root/assets" "$work/assets"
  python3 - "$work/assets/Prefabs.json" "$RENDER" <<'PY'
import json, sys
path, render = sys.argv[1], json.loads(sys.argv[2])
data = json.load(open(path))
data["render"].update(render)
json.dump(data, open(path, "w"), indent=2)
PY
  assets="$work/assets"
fi
# Besides the game's own line: the CPU time of the whole process (all of
# Mesa's threads, start-up included) per frame, steadier than the wall clock
# on a loaded machine.
for map in "${maps[@]}"; do
  log="$work/$map.log"
  xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "cpu %U %S" -o "$work/$map.time" "$arena" --assets "$assets" \
    --data-dir "$work/data" --map "$map" --side Human --seed 7 --autoplay --seconds "$seconds" --width 1280 --height 720 \
    --log-level info > "$log" 2>&1
  line="$(grep -E "ms of work per frame" "$log" | sed 's/.*window: //')"
  frames="$(echo "$line" | awk '{print $1}')"
  cpu="$(awk -v f="$frames" '/^cpu/ {printf "%.2f", 1000 * ($2 + $3) / f}' "$work/$map.time")"
  echo "$map: $line; $cpu ms of CPU per frame"
done
