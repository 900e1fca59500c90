#!/usr/bin/env bash
# Renders each map's preview (loading window) and thumbnail (menu tile) from
# the map itself, off-screen, into assets/Textures/Maps. Run after a map
# changes; the generator's placeholders are then replaced (assetgen --skip
# Textures/Maps/ keeps these).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
arena="${1:-$root/build/release/arena}"
out="$root/assets/Textures/Maps"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for map in Labyrinth BigCity DeDust2 Lloydminster Backrooms; do
  SDL_VIDEODRIVER=offscreen "$arena" --map "$map" --seed 7 --seconds 6 --data-dir "$data" --log-level error --hide-interface \
    --screenshot "$out/${map}_Preview.png" --width 640 --height 360 > /dev/null
  SDL_VIDEODRIVER=offscreen "$arena" --map "$map" --seed 7 --seconds 6 --data-dir "$data" --log-level error --hide-interface \
    --screenshot "$out/${map}_Thumbnail.png" --width 256 --height 160 > /dev/null
  echo "rendered $map"
done
