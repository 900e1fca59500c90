#pragma once
// Critically damped smoothing of a value toward a target: the spring a
// damped SetFloat uses. Never overshoots a fixed target.
#include <cmath>

namespace arena {

// Moves `current` toward `target` with a critically damped spring that
// settles in about `smoothTime` seconds (<= 0: jump to the target), over `deltaTime` seconds
// (>= 0). `velocity` (units per second) carries the spring's state between
// calls. Returns the new value.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (!(smoothTime > 0)) {
        velocity = 0;
        return target;
    }
    if (!(deltaTime > 0)) return current;
    // Exact step of x'' = -w^2 x - 2 w x' with w = 2 / smoothTime.
    const float omega = 2.0f / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A spring started with velocity toward the target can pass it; stop there.
    if ((target - current > 0) == (result > target) && result != target && current != target) {
        result = target;
        velocity = 0;
    }
    return result;
}

} // namespace arena
