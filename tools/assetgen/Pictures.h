#pragma once
// Every picture the game shows besides the nextbot faces.
#include <string>

#include "Image.h"

namespace assetgen {

// Side badge, 256x256: "Human" (a runner with a gun) or "Nextbot" (a face); any other name gets a plain badge.
Image PaintSideIcon(const std::string& side);
// The game's icon for a home screen or a browser tab, `size` pixels square.
Image PaintAppIcon(int size);
// Rank badge, 128x128: the side's shape in the metal of its tier; `step` is the
// rank's place among the side's named ranks (0 = first), `steps` how many there are.
Image PaintRankIcon(const std::string& side, int step, int steps);
// A single coin, `size` square.
Image PaintCoin(int size);
// The touch stick's base (a ring over a faint disc) and knob (a disc), white
// so the widget's colour tints them, `size` square.
Image PaintStickBase(int size);
Image PaintStickKnob(int size);
// A pile of coins, 128x128.
Image PaintCoinPile();
// Human clothing texture, 64x64: the upper 36 rows are the top, the lower 28 the trousers.
Image PaintSkin(const std::string& name);
// A shirt in the skin's pattern, 128x128 (the reward picture of a skin).
Image PaintSkinReward(const std::string& name);
// HUD weapon silhouette facing right, 256x128: "Rifle", "SniperRifle", "RocketLauncher", "GrenadeLauncher".
Image PaintWeapon(const std::string& kind);
// HUD button face, 256x256 ("Attack", "Aim", "Jump", "ShortJump"), a 128x128 bar glyph ("Run", "Ammo"), or the 256x256 "Ring" behind a timed button.
Image PaintHudIcon(const std::string& kind);
// Seamless 256x256 texture of a map surface kind ("Concrete", "Asphalt", "Sandstone", "Brick", "Grass",
// "Hedge", "Wood", "Metal", "Water", "Wallpaper", "Carpet", "CeilingTiles"), grey to be tinted.
Image PaintSurface(const std::string& kind);
// Stylised placeholder of a map ("Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms").
Image PaintMapPicture(const std::string& mapType, int width, int height);

} // namespace assetgen
