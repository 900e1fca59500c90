#include "platform/base/Affine.h"

namespace arena {

Vec3 InverseTransformAffine(const Mat4& m, const Vec3& p) {
    // glm::inverse's cofactor sums with m[0..2][3] = 0 and m[3][3] = 1 put in,
    // keeping its order of operations; only the rows of the result needed for
    // a point are computed. m[column][row].
    const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
    const float m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];
    const float m30 = m[3][0], m31 = m[3][1], m32 = m[3][2];
    // No turn and no scale (a level or a group under the scene root): the
    // sums below come to exactly this.
    if (m00 == 1 && m11 == 1 && m22 == 1 && m01 == 0 && m02 == 0 && m10 == 0 && m12 == 0 && m20 == 0 && m21 == 0)
        return p - Vec3(m30, m31, m32);

    const float c08 = m21 * m32 - m31 * m22;
    const float c10 = m11 * m32 - m31 * m12;
    const float c16 = m20 * m32 - m30 * m22;
    const float c18 = m10 * m32 - m30 * m12;
    const float c20 = m20 * m31 - m30 * m21;
    const float c22 = m10 * m31 - m30 * m11;

    // Columns of the adjugate, signs applied.
    const Vec3 a0(m11 * m22 - m12 * m21, -(m01 * m22 - m02 * m21), m01 * m12 - m02 * m11);
    const Vec3 a1(-(m10 * m22 - m12 * m20), m00 * m22 - m02 * m20, -(m00 * m12 - m02 * m10));
    const Vec3 a2(m10 * m21 - m11 * m20, -(m00 * m21 - m01 * m20), m00 * m11 - m01 * m10);
    const Vec3 a3(-((m10 * c08 - m11 * c16) + m12 * c20), (m00 * c08 - m01 * c16) + m02 * c20,
                  -((m00 * c10 - m01 * c18) + m02 * c22));

    const float det = (m00 * a0.x + m01 * a1.x) + m02 * a2.x;
    if (det == 0) return Vec3(glm::inverse(m) * Vec4(p, 1)); // no inverse: the same infinities as before
    const float oneOverDet = 1.0f / det;
    const Vec3 i0 = a0 * oneOverDet;
    const Vec3 i1 = a1 * oneOverDet;
    const Vec3 i2 = a2 * oneOverDet;
    const Vec3 i3 = a3 * oneOverDet;
    return (i0 * p.x + i1 * p.y) + (i2 * p.z + i3);
}

} // namespace arena
