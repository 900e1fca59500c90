/*
 * Computes a distance gain from the clamped limits, with both rolloffs sharing the full-gain and
 * silent zones.
 */
#include "platform/audio/Attenuation.h"

#include <algorithm>

namespace arena {

float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
    // These two limits keep both divisors below, `range` and `distance`, above zero.
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance * 1.001f);
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    const float range = maxDistance - minDistance;
    if (rolloff == AudioRolloff::Linear) return 1.0f - (distance - minDistance) / range;
    // With limits 1 and 21 the taper starts at 19; at 20 it is 0.5, giving 1/20 * 0.5 = 0.025.
    const float taper = std::min(1.0f, (maxDistance - distance) / (0.1f * range));
    return minDistance / distance * taper;
}

} // namespace arena
