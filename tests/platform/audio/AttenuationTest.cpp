/*
 * Checks that DistanceGain is 1 up to the minimum distance, 0 from the maximum on, and never rises
 * in between. A table pins gains for both curves, then a sweep covers the distances between its
 * rows.
 */
#include <gtest/gtest.h>

#include "platform/audio/Attenuation.h"

using namespace arena;

TEST(Attenuation, FullUpToMinDistanceSilentFromMaxDistanceAndFallingBetween) {
    struct Case {
        AudioRolloff rolloff;
        float distance;
        // Linear at 22 m is (42 - 22) / (42 - 2) = 0.5; logarithmic at 4 m is 2 / 4 = 0.5.
        float gain;
    };
    // min 2 m, max 42 m
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0, 1},     {AudioRolloff::Logarithmic, 2, 1},
        {AudioRolloff::Logarithmic, 4, 0.5f},  {AudioRolloff::Logarithmic, 20, 0.1f},
        {AudioRolloff::Logarithmic, 40, 0.025f}, // 2/40, tapered by half over the last 4 m
        {AudioRolloff::Logarithmic, 42, 0},    {AudioRolloff::Logarithmic, 100, 0},
        {AudioRolloff::Linear, 1, 1},          {AudioRolloff::Linear, 22, 0.5f},
        {AudioRolloff::Linear, 42, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceGain(c.rolloff, c.distance, 2, 42), c.gain, 1e-5f)
            << (c.rolloff == AudioRolloff::Linear ? "linear" : "logarithmic") << " at " << c.distance << " m";

    for (AudioRolloff r : {AudioRolloff::Logarithmic, AudioRolloff::Linear}) {
        float last = 1;
        // Steps of 0.25 are exact in binary, so the sweep reaches 42 itself.
        for (float d = 2; d <= 42; d += 0.25f) {
            const float g = DistanceGain(r, d, 2, 42);
            EXPECT_LE(g, last) << "never louder further away, at " << d << " m";
            last = g;
        }
    }
}
