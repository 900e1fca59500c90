#pragma once
// How loud a 3D sound is at a distance from the listener.
namespace arena {

enum class AudioRolloff {
    // Inverse distance (minDistance / distance), tapered to 0 over the last
    // tenth of the range so that nothing is heard past maxDistance.
    Logarithmic,
    // Straight line from 1 at minDistance to 0 at maxDistance.
    Linear,
};

// Gain 0..1 of a sound `distance` units away (units: metres, >= 0). Full gain
// up to `minDistance`, silence from `maxDistance` on (maxDistance > minDistance > 0).
float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

} // namespace arena
