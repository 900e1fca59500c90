#pragma once
// Vector and rotation types of the engine, with the conventions the game uses:
// +Y is up, +Z is forward, +X is right; angles in degrees; Euler angles are
// applied Z, then X, then Y (roll, pitch, yaw).
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace arena {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

inline Quat Identity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (applied Z, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 QuatToEuler(const Quat& q);
// Rotation that turns +Z to `forward`, keeping `up` as up where possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);

} // namespace arena
