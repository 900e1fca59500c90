/*
 * Owns a route's corner buffer and measures or empties it; capacity is raised to at least 2, so
 * both ends fit.
 */
#include "platform/nav/NavPath.h"

#include <algorithm>

namespace arena {

NavPath::NavPath(int capacity)
    : _corners(std::make_unique<Vec3[]>(std::max(capacity, 2))), _capacity(std::max(capacity, 2)) {}

float NavPath::Length() const {
    float sum = 0;
    for (int i = 1; i < _count; ++i) sum += glm::distance(_corners[i - 1], _corners[i]);
    return sum;
}

void NavPath::Clear() {
    _count = 0;
    _status = NavPathStatus::Invalid;
}

} // namespace arena
