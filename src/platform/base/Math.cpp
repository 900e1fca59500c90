/*
 * Converts between Euler angles in degrees and quaternions, and builds rotations from an axis or a
 * direction. EulerToQuat and QuatToEuler share one order, roll first and yaw last, and must change
 * together.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>

namespace arena {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat EulerToQuat(const Vec3& d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
    // which the next line turns into 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Vec3 QuatToEuler(const Quat& qIn) {
    // R = Ry * Rx * Rz. Columns of the matrix give the angles.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    const float sx = -m[2][1]; // -R(1,2)
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch +-90; put all yaw into y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll taken as 0 the first column is (cos y, 0, -sin y), which still gives the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-6f) return Identity();
    const Vec3 f = forwardIn / len;
    Vec3 r = glm::cross(upIn, f);
    // When up is parallel to forward the cross product vanishes, so another axis stands in: kRight
    // if looking straight up or down.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

} // namespace arena
