#pragma once
// The sun's shadow map over the player's view: the view is cut at `split`
// metres into a near and a far slice, each covered by one square cascade.
//
// A cascade is the light's orthographic view of the bounding sphere of its
// slice. The sphere's radius does not change as the camera turns, and its
// centre is snapped to whole texels in the light's fixed frame, so a still
// shadow stays on the same texels while the player looks around (no
// shimmering edges).
#include "platform/base/Math.h"

namespace arena {

struct ShadowView {
    Vec3 position;
    Quat rotation;        // camera, +Z forward
    float fieldOfView;    // vertical, degrees
    float aspect;
};

struct ShadowCascade {
    Mat4 viewProj{1};     // world to the cascade's clip space
    float texelMetres = 0; // width of one texel on the ground, metres
    Vec3 centre{0};       // of its sphere, in the light's frame (snapped), metres
};

// The cascade covering the view between `sliceNear` and `sliceFar` metres,
// `resolution` texels square, for light travelling along `lightDirection`;
// casters up to `reachBehind` metres towards the light from the slice are kept.
// `margin` metres more on every side let the cascade serve a view that has
// moved that far since (ShadowCascadeNear).
ShadowCascade FitShadowCascade(const ShadowView& view, float sliceNear, float sliceFar, const Vec3& lightDirection,
                               int resolution, float reachBehind, float margin = 0);

// True when `a`, fitted with `margin`, still holds all of the slice that `b`
// was fitted to: the same light and size, the centres no further apart
// than the margin along any of the light's axes.
bool ShadowCascadeNear(const ShadowCascade& a, const ShadowCascade& b, float margin);

// Where a world point falls in a cascade, in texels from its corner (x, y) and
// depth 0..1 (z).
Vec3 ShadowTexel(const ShadowCascade& cascade, const Vec3& world, int resolution);

} // namespace arena
