#include "platform/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace arena {

namespace {
// The light's frame: a rotation only, the same whatever the camera does.
Mat4 LightRotation(const Vec3& direction) {
    const Vec3 d = glm::normalize(direction);
    const Vec3 up = std::abs(d.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::lookAt(Vec3(0), d, up);
}
} // namespace

ShadowCascade FitShadowCascade(const ShadowView& view, float sliceNear, float sliceFar, const Vec3& lightDirection,
                               int resolution, float reachBehind, float margin) {
    // The slice's bounding sphere, worked out in the camera's frame: its centre
    // on the view axis, its radius fixed by the slice alone.
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float tanX = tanY * view.aspect;
    const float diag2 = tanX * tanX + tanY * tanY; // squared half-diagonal per metre of depth
    // Centre at depth c minimising the largest distance to the two end rectangles.
    float c = 0.5f * (sliceNear + sliceFar) * (1 + diag2);
    c = std::min(c, sliceFar);
    const auto dist2 = [&](float depth) { return (depth - c) * (depth - c) + depth * depth * diag2; };
    float radius = std::sqrt(std::max(dist2(sliceNear), dist2(sliceFar)));
    // Rounded up to a tenth of a metre: float noise must not change the texel size.
    radius = std::ceil(radius * 10.0f) / 10.0f + margin;
    const Vec3 centre = view.position + view.rotation * Vec3(0, 0, c);

    const Mat4 rotation = LightRotation(lightDirection);
    Vec3 lc = Vec3(rotation * Vec4(centre, 1));
    const float texel = 2 * radius / static_cast<float>(resolution);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // The light looks down -Z of its frame: depth runs from towards the light
    // (reachBehind beyond the sphere) to the sphere's far side.
    const Mat4 projection = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                       -lc.z - radius - reachBehind, -lc.z + radius);
    return {projection * rotation, texel, lc};
}

bool ShadowCascadeNear(const ShadowCascade& a, const ShadowCascade& b, float margin) {
    if (a.texelMetres != b.texelMetres) return false;
    // The same light: the same rotation in both (the projections' scales are equal).
    for (int column = 0; column < 3; ++column)
        if (glm::length(Vec3(a.viewProj[column] - b.viewProj[column])) > 1e-5f * glm::length(Vec3(a.viewProj[column])))
            return false;
    const Vec3 moved = glm::abs(a.centre - b.centre);
    return moved.x <= margin && moved.y <= margin && moved.z <= margin;
}

Vec3 ShadowTexel(const ShadowCascade& cascade, const Vec3& world, int resolution) {
    const Vec4 clip = cascade.viewProj * Vec4(world, 1);
    const float n = static_cast<float>(resolution);
    return Vec3((clip.x * 0.5f + 0.5f) * n, (clip.y * 0.5f + 0.5f) * n, clip.z * 0.5f + 0.5f);
}

} // namespace arena
