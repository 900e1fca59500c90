#pragma once
// The six clip planes of a view-projection matrix, for cheap visibility tests.
#include "platform/base/Math.h"

namespace arena {

struct Frustum {
    Vec4 planes[6]; // inside: dot(plane.xyz, p) + plane.w >= 0

    static Frustum FromViewProjection(const Mat4& m) {
        Frustum f;
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
        return f;
    }

    bool SphereVisible(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    bool BoxVisible(const Vec3& min, const Vec3& max) const {
        for (const Vec4& p : planes) {
            // The corner farthest along the plane's normal.
            const Vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
            if (glm::dot(Vec3(p), far) + p.w < 0) return false;
        }
        return true;
    }
};

} // namespace arena
