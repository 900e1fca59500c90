/*
 * Holds the process's one set of look settings; Reset overwrites it in place.
 */
#include "platform/render/RenderSettings.h"

namespace arena {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

} // namespace arena
