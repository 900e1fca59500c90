#pragma once
// Matrix helpers for transforms whose bottom row is (0, 0, 0, 1), that is a
// rotation and scale plus a translation. They skip the products with the
// known zeros and ones of that row, and give the same values as the general
// glm expressions they stand for (at most the sign of a zero can differ).
#include <cstring>

#include "platform/base/Math.h"

namespace arena {

namespace detail {
// out = p[0] * x + p[1] * y + p[2] * z, over columns of a column-major 4x4.
// Plain float loops, which the compiler turns into vector arithmetic.
inline void AffineColumn(const float* p, float x, float y, float z, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = p[i] * x + p[4 + i] * y + p[8 + i] * z;
}
} // namespace detail

// glm::translate(position) * glm::mat4_cast(rotation) * glm::scale(scale).
inline void ComposeAffine(const Vec3& position, const Quat& rotation, const Vec3& scale, Mat4& out) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    for (int c = 0; c < 3; ++c) out[c] = Vec4(r[c] * scale[c], 0);
    out[3] = Vec4(position + 0.0f, 1); // as glm::translate, which turns -0 to +0
}

// parent * ComposeAffine(position, rotation, scale), for affine parent. The
// general product's sums in its order, less the parent[3] * 0 terms.
inline void ComposeAffine(const Mat4& parent, const Vec3& position, const Quat& rotation, const Vec3& scale, Mat4& out) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 t = position + 0.0f;
    float p[16], o[16];
    std::memcpy(p, &parent[0][0], sizeof p);
    detail::AffineColumn(p, r[0][0] * scale.x, r[0][1] * scale.x, r[0][2] * scale.x, o);
    detail::AffineColumn(p, r[1][0] * scale.y, r[1][1] * scale.y, r[1][2] * scale.y, o + 4);
    detail::AffineColumn(p, r[2][0] * scale.z, r[2][1] * scale.z, r[2][2] * scale.z, o + 8);
    detail::AffineColumn(p, t.x, t.y, t.z, o + 12);
    // Bottom row: 0 * x + 0 * y + 0 * z may be -0, so add +0 rather than
    // store over single lanes.
    for (int i = 0; i < 12; ++i) o[i] += 0.0f;
    for (int i = 0; i < 4; ++i) o[12 + i] += p[12 + i];
    std::memcpy(&out[0][0], o, sizeof o);
}

// Vec3(glm::inverse(m) * Vec4(point, 1)), for affine m.
Vec3 InverseTransformAffine(const Mat4& m, const Vec3& point);

} // namespace arena
