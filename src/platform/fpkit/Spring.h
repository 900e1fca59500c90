#pragma once
// A damped spring that carries a 3-vector toward a target: the smoothness
// of the first-person motions. UpdateEndValue sets the target; Evaluate,
// called once per frame, moves the value by the frame's game time with the
// given settings and returns it.
//
//   spring.UpdateEndValue({0, -0.02f, 0});
//   Vec3 now = spring.Evaluate(settings);
//
// Model: mass-spring-damper, acceleration = (stiffness x (target - value) -
// damping x velocity) / mass, integrated semi-implicitly in sub-steps of at
// most 1/120 s of (frame time x speed), so a long frame stays stable.
#include "platform/base/Math.h"

namespace arena::fpkit {

struct SpringSettings {
    float damping = 15;    // per second, >= 0
    float stiffness = 150; // per second squared, > 0
    float mass = 1;        // > 0
    float speed = 1;       // time scale, > 0
};

class Spring {
public:
    void UpdateEndValue(const Vec3& target) { _target = target; }
    const Vec3& EndValue() const { return _target; }
    // Advances by Time::DeltaTime() and returns the current value.
    Vec3 Evaluate(const SpringSettings& settings);
    // Advances by `seconds` (tests, tools).
    Vec3 Step(const SpringSettings& settings, float seconds);
    const Vec3& Value() const { return _value; }

private:
    Vec3 _target{0}, _value{0}, _velocity{0};
};

} // namespace arena::fpkit
