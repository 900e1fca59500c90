/*
 * Evaluates keyed curves by cubic Hermite interpolation, and up to three of them as a vector.
 */
#include "platform/fpkit/Curves.h"

#include <algorithm>

namespace arena::fpkit {

float Curve::Evaluate(float time) const {
    const int n = KeyCount();
    if (n == 0) return 0;
    if (time <= _keys.front().time || n == 1) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key later than `time`. With `time` strictly between the end keys, i and i +
    // 1 are both valid; a time equal to a key's gives u = 0 and that key's value.
    const auto after = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const int i = static_cast<int>(after - _keys.begin()) - 1; // key before `time`
    const Key& a = _keys[static_cast<std::size_t>(i)];
    const Key& b = _keys[static_cast<std::size_t>(i + 1)];
    const float span = b.time - a.time;
    // Slopes: through the neighbours, flat at the first and last key.
    auto slope = [&](int k) {
        if (k <= 0 || k >= n - 1) return 0.0f;
        const Key& p = _keys[static_cast<std::size_t>(k - 1)];
        const Key& q = _keys[static_cast<std::size_t>(k + 1)];
        return (q.value - p.value) / (q.time - p.time);
    };
    const float u = (time - a.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    // Slopes are per unit of time, so span scales them to u. Keys (0, 0) and (1, 1) have flat
    // ends, so time 0.25 gives 0.15625.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * slope(i) + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * slope(i + 1);
}

Vec3 EvaluateCurves(const std::vector<Curve>& curves, float t) {
    Vec3 v(0);
    for (std::size_t i = 0; i < 3 && i < curves.size(); ++i) v[static_cast<int>(i)] = curves[i].Evaluate(t);
    return v;
}

} // namespace arena::fpkit
