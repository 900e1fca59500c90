#pragma once
// Texture coordinates from world position: each face is mapped in its own
// plane with an orthonormal pair of axes, so a metre of surface is the same
// stretch of texture on every face, however long the box or steep the ramp.
// Floors and slopes up to 45 degrees take world X across; walls take world up
// as their v axis. The mesh shader does the same for dynamic meshes.
#include <cmath>

#include "platform/base/Math.h"

namespace arena {

inline Vec2 WorldUv(const Vec3& position, const Vec3& normal) {
    const Vec3 n = glm::normalize(normal);
    Vec3 t, b;
    if (std::abs(n.y) >= 0.7071f) {
        t = glm::normalize(Vec3(1, 0, 0) - n * n.x);
        b = glm::cross(n, t);
    } else {
        b = glm::normalize(Vec3(0, 1, 0) - n * n.y);
        t = glm::cross(b, n);
    }
    return Vec2(glm::dot(position, t), glm::dot(position, b));
}

} // namespace arena
