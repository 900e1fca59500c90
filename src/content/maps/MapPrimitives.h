#pragma once
// The solid shapes a layout is authored with, turned into boxes. A Placement
// moves and turns a primitive authored in a template's own coordinates.
#include <vector>

#include "content/maps/MapLayout.h"

namespace Content::Maps {

struct Placement {
    Vec3 position{0};
    float yawDegrees = 0;

    Vec3 Apply(const Vec3& local) const;
    float Yaw(float localYaw) const { return yawDegrees + localYaw; }
    Placement Then(const Placement& inner) const; // inner placed inside this one
};

struct BoxLook {
    SurfaceTag surface = SurfaceTag::Concrete;
    int material = 0;
};

// Steepest ramp a map may have, degrees.
inline constexpr float kMaxRampDegrees = 30;

// A box of `size` around `center`, turned `yawDegrees` about +Y.
MapBox MakeBox(const Vec3& center, const Vec3& size, float yawDegrees, const BoxLook& look, bool walkable);
// A slab whose top surface runs from the middle of its low edge `start` to
// the middle of its high edge `end`.
MapBox MakeRamp(const Vec3& start, const Vec3& end, float width, float thickness, const BoxLook& look);
// Solid steps climbing from `start` (middle of the first step's front edge, at
// floor level) in the direction `yawDegrees`.
void AppendStairs(const Vec3& start, float yawDegrees, int steps, float rise, float depth, float width,
                  const BoxLook& look, std::vector<MapBox>& out);

// Slope of a ramp from `start` to `end`, degrees (0 when both are level).
float RampDegrees(const Vec3& start, const Vec3& end);

} // namespace Content::Maps
