/*
 * Checks the easing curves against values worked out by hand: one sample at half progress, both
 * ends, and a progress beyond the end. The ends are compared exactly, because a tween must land on
 * its target without a rounding error.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace arena {
namespace {

TEST(Easing, CurvesHaveTheirShapeAtTheMidpointAndExactEnds) {
    struct Case {
        Easing easing;
        float midpoint;
    } cases[] = {
        {Easing::Linear, 0.5f},       {Easing::InQuad, 0.25f},    {Easing::OutQuad, 0.75f},
        {Easing::InOutQuad, 0.5f},    {Easing::InCubic, 0.125f},  {Easing::OutCubic, 0.875f},
        {Easing::InOutSine, 0.5f},    {Easing::OutSine, std::sqrt(0.5f)},
        {Easing::OutBack, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f}, // overshoots past 1
    };
    // For example, OutBack at 0.5 gives 1 - 0.3377 + 0.4254, about 1.088.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_NEAR(Ease(c.easing, 0.5f), c.midpoint, 1e-5f);
        EXPECT_EQ(Ease(c.easing, 0), 0.0f);
        EXPECT_EQ(Ease(c.easing, 1), 1.0f);
        EXPECT_EQ(Ease(c.easing, 7), 1.0f); // progress is clamped
    }
}

} // namespace
} // namespace arena
