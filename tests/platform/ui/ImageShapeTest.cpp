/*
 * Checks the polygon Image::BuildShape returns for simple, strip-filled and radially filled
 * images. It needs no engine or canvas: an Image is set up directly and given a fixed rect.
 * Expected points are compared in order, so the tests also fix the winding and the starting
 * corner.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"

namespace arena {
namespace {

void ExpectPoints(const ImageShape& s, const std::vector<Vec2>& expected) {
    // Stops the helper on a wrong count, so the loop can't read past the end of `expected`.
    ASSERT_EQ(s.count, static_cast<int>(expected.size()));
    for (int i = 0; i < s.count; ++i) {
        EXPECT_NEAR(s.points[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(s.points[i].y, expected[i].y, 1e-3f) << "point " << i;
    }
}

// The shapes are built on a 100 x 100 rect at (10, 20).
const Rect kRect{{10, 20}, {110, 120}};

TEST(ImageShape, StripFillsGrowFromTheirOrigin) {
    Image image;
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.3f);
    // 0.3 of the width of 100 is 30, so the strip runs from x 10 to 40; from the right it runs
    // from 110 - 30 = 80.
    ExpectPoints(image.BuildShape(kRect), {{10, 20}, {40, 20}, {40, 120}, {10, 120}});
    image.SetFillOrigin(FillOrigin::Right);
    ExpectPoints(image.BuildShape(kRect), {{80, 20}, {110, 20}, {110, 120}, {80, 120}});
    image.SetFillMethod(FillMethod::Vertical);
    image.SetFillOrigin(FillOrigin::Top);
    ExpectPoints(image.BuildShape(kRect), {{10, 90}, {110, 90}, {110, 120}, {10, 120}});
    // The texture is cropped along with the quad, not squeezed into it: the top 30 percent starts
    // at v 0.7.
    EXPECT_FLOAT_EQ(image.BuildShape(kRect).uvs[0].y, 0.7f);
}

TEST(ImageShape, RadialFillSweepsAroundTheCentre) {
    Image image;
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(FillOrigin::Bottom);

    image.SetFillAmount(0.25f); // clockwise from the bottom: the lower-left quarter
    ImageShape s = image.BuildShape(kRect);
    EXPECT_TRUE(s.fan);
    // The centre comes first, then the rim from the start of the sweep to its end.
    ExpectPoints(s, {{60, 70}, {60, 20}, {10, 20}, {10, 70}});

    image.SetFillClockwise(false);
    image.SetFillAmount(0.6f); // counter-clockwise over the right side to 126 degrees, on the top edge
    // 0.6 of a turn is 216 degrees, 36 past the top middle. The ray meets the top edge 50 *
    // tan(36°), about 36.3, left of the centre, near x 23.7.
    const float endX = 60 - 50 * std::tan(glm::radians(36.0f));
    ExpectPoints(image.BuildShape(kRect), {{60, 70}, {60, 20}, {110, 20}, {110, 120}, {endX, 120}});

    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillClockwise(true);
    image.SetFillAmount(0.999f); // nearly whole: all four corners
    s = image.BuildShape(kRect);
    // The centre, the start, four corners and the end.
    EXPECT_EQ(s.count, 7);
}

TEST(ImageShape, EmptyFullAndSimpleImages) {
    Image image;
    image.SetFillAmount(0);
    EXPECT_EQ(image.BuildShape(kRect).count, 4); // a Simple image ignores the fill
    image.SetType(ImageType::Filled);
    // The amount is still 0 from above, and the Filled type now makes it count: no points at all.
    EXPECT_EQ(image.BuildShape(kRect).count, 0);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(2); // clamped to 1: the plain quad
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    const ImageShape s = image.BuildShape(kRect);
    EXPECT_FALSE(s.fan);
    ExpectPoints(s, {{10, 20}, {110, 20}, {110, 120}, {10, 120}});
}

} // namespace
} // namespace arena
