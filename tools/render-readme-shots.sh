#!/usr/bin/env bash
# The README's picture of each map: the player's view a few seconds into a
# round with the autoplay bot, off-screen through the game's own screenshot
# path, into docs/screenshots. Run after the look of a map changes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arena="${1:-$root/build/release/arena}"
out="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# map, seconds into the round, seed: a view with people, props and ledges in it.
while read -r map seconds seed; do
  SDL_VIDEODRIVER=offscreen "$arena" --map "$map" --side Human --seed "$seed" --autoplay --seconds "$seconds" \
    --data-dir "$data" --log-level error --hide-interface --camera player \
    --screenshot "$out/$map.png" --width 640 --height 360 > /dev/null
  echo "rendered $map ($(du -k "$out/$map.png" | cut -f1) KB)"
done <<'MAPS'
Labyrinth 9 7
BigCity 6 3
DeDust2 6 21
Lloydminster 6 11
Backrooms 9 7
MAPS
