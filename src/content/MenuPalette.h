#pragma once
// The colours and sizes the menu's screens share (the menu, its pages).
#include "platform/base/Math.h"

namespace Content::MenuPalette {

inline constexpr arena::Color kWhite{1, 1, 1, 1};
inline constexpr arena::Color kShade{0.02f, 0.02f, 0.04f, 0.82f};
// Rows, panels and buttons are opaque: over the stage's bright trim a see-through
// one would take its colour.
inline constexpr arena::Color kRow{0.08f, 0.09f, 0.13f, 1};
inline constexpr arena::Color kPanel{0.05f, 0.06f, 0.09f, 1};
inline constexpr arena::Color kAction{0.16f, 0.55f, 0.95f, 1};
inline constexpr arena::Color kQuiet{0.35f, 0.38f, 0.45f, 1};
inline constexpr arena::Color kChoice{1.0f, 0.84f, 0.2f, 1};
inline constexpr arena::Color kDim{0.75f, 0.78f, 0.85f, 1};
// Controls are at least this tall (canvas units): about 9 mm on a 400 dpi
// phone held in landscape, more on anything less dense.
inline constexpr float kControl = 130;

} // namespace Content::MenuPalette
