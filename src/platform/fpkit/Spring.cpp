/*
 * Integrates the spring in short steps, the last one taking whatever time is left.
 */
#include "platform/fpkit/Spring.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace arena::fpkit {

namespace {
// Both limits together cover 64 / 120, about 0.53 s of scaled time per call.
constexpr float kMaxStep = 1.0f / 120.0f;
constexpr int kMaxSteps = 64; // a frame longer than this many sub-steps is cut short
} // namespace

Vec3 Spring::Evaluate(const SpringSettings& settings) { return Step(settings, Time::DeltaTime()); }

Vec3 Spring::Step(const SpringSettings& settings, float seconds) {
    const float mass = std::max(settings.mass, 1e-4f);
    float left = std::max(seconds * settings.speed, 0.0f);
    for (int i = 0; i < kMaxSteps && left > 0; ++i) {
        const float dt = std::min(left, kMaxStep);
        left -= dt;
        const Vec3 acceleration = (settings.stiffness * (_target - _value) - settings.damping * _velocity) / mass;
        _velocity += acceleration * dt;
        _value += _velocity * dt;
    }
    // The sum is non-finite if any component is; without the reset, the bad value would feed every
    // later step.
    if (!std::isfinite(_value.x + _value.y + _value.z)) _value = _velocity = Vec3(0);
    return _value;
}

} // namespace arena::fpkit
