#pragma once
// Keyed curves of the first-person motions and the curve sets they come in.
//
// A Curve is a list of (time, value) keys in time order, evaluated at any
// time: between keys by a cubic through the neighbours (Catmull-Rom slopes,
// flat at the ends), before the first key its value, after the last key the
// last value. No keys: 0. KeyCount() is the number of keys, which the jump
// motion uses as a length in seconds.
//
// An ACurves set holds the location curves (x, y, z) and the rotation curves
// (pitch, yaw, roll, degrees), each with a multiplier and the spring settings
// that smooth them. A set may hold fewer than three curves on a side.
#include <vector>

#include "platform/base/Math.h"
#include "platform/fpkit/Spring.h"

namespace arena::fpkit {

class Curve {
public:
    struct Key {
        float time = 0, value = 0;
    };
    Curve() = default;
    // Keys must be in strictly increasing time (the loaders check it).
    explicit Curve(std::vector<Key> keys) : _keys(std::move(keys)) {}
    float Evaluate(float time) const;
    int KeyCount() const { return static_cast<int>(_keys.size()); }
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

struct ACurves {
    float locationMultiplier = 1;
    SpringSettings locationSpring;
    std::vector<Curve> locationCurves;
    float rotationMultiplier = 1;
    SpringSettings rotationSpring;
    std::vector<Curve> rotationCurves;
};

// (c[0](t), c[1](t), c[2](t)); a missing curve gives 0.
Vec3 EvaluateCurves(const std::vector<Curve>& curves, float t);

} // namespace arena::fpkit
