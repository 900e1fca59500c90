/*
 * Maps tween progress to an eased fraction by running the chosen tweeny curve from 0 to 1. The
 * caller scales the result to its own range.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cstdint>

#include <tweeny/easing.h>

namespace arena {

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Both ends are returned directly so that they are exact, whatever rounding a curve has. In
    // between, InQuad at 0.5 gives 0.25.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (easing) {
    case Easing::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Easing::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Easing::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Easing::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Easing::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Easing::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Easing::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Easing::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Easing::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Easing::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Easing::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Easing::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Easing::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    }
    // A value outside the enumerators falls through to linear progress.
    return t;
}

} // namespace arena
