/*
 * Builds the boxes for plain blocks, ramps and stairs, and combines the placements that position
 * them. Callers pass full sizes, which are halved here because a MapBox holds half extents. Blocks
 * and ramps are returned as one box, while stairs add one box per step to the caller's list.
 */
#include "content/maps/MapPrimitives.h"

#include <cmath>

namespace Content::Maps {

Vec3 Placement::Apply(const Vec3& local) const { return position + arena::AngleAxis(yawDegrees, arena::kUp) * local; }

// Both turns are about +Y, so the yaws add: 30 degrees inside 90 gives 120.
Placement Placement::Then(const Placement& inner) const { return {Apply(inner.position), Yaw(inner.yawDegrees)}; }

MapBox MakeBox(const Vec3& center, const Vec3& size, float yawDegrees, const BoxLook& look, bool walkable) {
    MapBox b;
    b.center = center;
    b.halfExtents = size * 0.5f;
    b.rotation = arena::AngleAxis(yawDegrees, arena::kUp);
    b.surface = look.surface;
    b.material = look.material;
    b.walkable = walkable;
    b.source = BoxSource::Box;
    return b;
}

// The absolute rise makes climbing and descending ramps measure alike; a vertical one gives 90, as
// atan2 accepts a run of 0.
float RampDegrees(const Vec3& start, const Vec3& end) {
    const Vec3 d = end - start;
    const float run = std::sqrt(d.x * d.x + d.z * d.z);
    return glm::degrees(std::atan2(std::fabs(d.y), run));
}

MapBox MakeRamp(const Vec3& start, const Vec3& end, float width, float thickness, const BoxLook& look) {
    const Vec3 d = end - start;
    const float length = glm::length(d);
    MapBox b;
    // Needs distinct end points, since a zero length cannot be normalised.
    b.rotation = arena::LookRotation(d / length, arena::kUp);
    const Vec3 normal = b.rotation * arena::kUp;
    // The start-end line lies on the top face, so the centre moves half the thickness along the
    // tilted normal, not straight down.
    b.center = (start + end) * 0.5f - normal * (thickness * 0.5f);
    b.halfExtents = Vec3(width * 0.5f, thickness * 0.5f, length * 0.5f);
    b.surface = look.surface;
    b.material = look.material;
    b.walkable = true;
    b.source = BoxSource::Ramp;
    return b;
}

void AppendStairs(const Vec3& start, float yawDegrees, int steps, float rise, float depth, float width,
                  const BoxLook& look, std::vector<MapBox>& out) {
    const arena::Quat q = arena::AngleAxis(yawDegrees, arena::kUp);
    const Vec3 forward = q * arena::kForward;
    for (int k = 0; k < steps; ++k) {
        // Steps reach down to the floor: with rise 0.3 the third is 0.9 tall and centred 0.45
        // above the start.
        const float height = static_cast<float>(k + 1) * rise;
        MapBox b;
        b.center = start + forward * ((static_cast<float>(k) + 0.5f) * depth) + arena::kUp * (height * 0.5f);
        b.halfExtents = Vec3(width * 0.5f, height * 0.5f, depth * 0.5f);
        b.rotation = q;
        b.surface = look.surface;
        b.material = look.material;
        b.walkable = true;
        b.source = BoxSource::Stair;
        out.push_back(b);
    }
}

} // namespace Content::Maps
