#pragma once
// Scene-wide look: ambient light and distance fog. One set per process; a
// map sets its own when it loads.
#include "platform/base/Math.h"

namespace arena {

struct RenderSettings {
    // Light that reaches every face, added to the sun's.
    Color ambientColor{0.35f, 0.37f, 0.42f, 1};
    // Linear fog: none up to fogStart metres from the camera, full fogColor
    // from fogEnd on. 0 <= fogStart < fogEnd.
    bool fogEnabled = false;
    Color fogColor{0.6f, 0.65f, 0.7f, 1};
    float fogStart = 30;
    float fogEnd = 120;
    // The sun's shadows over the main camera's view: the near cascade ends at
    // shadowSplit metres, the far one at shadowDistance; shadowStrength 0 is
    // none, 1 full (the shaded side gets only ambient light).
    bool shadowsEnabled = true;
    float shadowSplit = 14;
    float shadowDistance = 60;
    float shadowStrength = 0.85f;

    static RenderSettings& Current();
    // Back to the defaults above.
    static void Reset();
};

} // namespace arena
