#pragma once
// A reusable path: the corner points of a string-pulled route over the mesh,
// start and end included. The corner buffer is sized once at construction;
// filling the path again never allocates.
#include <memory>
#include <span>

#include "platform/nav/NavTypes.h"

namespace arena {

class NavPath {
public:
    static constexpr int kDefaultCapacity = 256;

    // capacity: most corners a path can hold, >= 2. A longer route is cut
    // short and reported Partial.
    explicit NavPath(int capacity = kDefaultCapacity);
    NavPath(NavPath&&) noexcept = default;
    NavPath& operator=(NavPath&&) noexcept = default;

    std::span<const Vec3> Corners() const { return {_corners.get(), static_cast<std::size_t>(_count)}; }
    int CornerCount() const { return _count; }
    int Capacity() const { return _capacity; }
    NavPathStatus Status() const { return _status; }
    // Sum of the corner-to-corner distances, metres.
    float Length() const;
    // No corners, status Invalid.
    void Clear();

private:
    friend class NavMesh;
    std::unique_ptr<Vec3[]> _corners;
    int _capacity = 0;
    int _count = 0;
    NavPathStatus _status = NavPathStatus::Invalid;
};

} // namespace arena
