#pragma once
// Small value types shared by the widgets: rectangles and 9-way alignment.
// Canvas and screen coordinates have their origin at the bottom-left corner,
// +X to the right and +Y up (the input layer flips SDL's top-left pixels).
#include <algorithm>
#include <cstdint>

#include "platform/base/Math.h"

namespace arena {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromMinSize(Vec2 min, Vec2 size) { return {min, min + size}; }
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersect(const Rect& o) const {
        Rect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool operator==(const Rect&) const = default;
};

enum class Alignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Where an aligned box sits inside its space: x 0 left, 0.5 centre, 1 right;
// y 0 bottom, 0.5 middle, 1 top.
inline Vec2 AlignmentFactor(Alignment a) {
    const int i = static_cast<int>(a);
    return Vec2(0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3));
}

} // namespace arena
