#pragma once
#include "platform/physics/Collider.h"

namespace arena {

// An oriented box, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& c);
    // Metres, each > 0 (clamped to 1 mm).
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& s);

    ColliderShape Shape() const override { return {ColliderShape::Kind::Box, _center, _size}; }

private:
    Vec3 _center{0};
    Vec3 _size{1};
};

} // namespace arena
