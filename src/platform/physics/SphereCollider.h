#pragma once
#include "platform/physics/Collider.h"

namespace arena {

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& c);
    // Metres, > 0 (clamped to 1 mm).
    float Radius() const { return _radius; }
    void SetRadius(float r);

    ColliderShape Shape() const override { return {ColliderShape::Kind::Sphere, _center, Vec3(_radius, 0, 0)}; }

private:
    Vec3 _center{0};
    float _radius = 0.5f;
};

} // namespace arena
