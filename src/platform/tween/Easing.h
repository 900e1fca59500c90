#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out. Every
// curve gives exactly 0 at 0 and 1 at 1; the Back curves overshoot in
// between (OutBack peaks at about 1.1).
#include <cstdint>

namespace arena {

enum class Easing : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
};

float Ease(Easing easing, float t);

} // namespace arena
