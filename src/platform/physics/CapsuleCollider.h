#pragma once
#include "platform/physics/Collider.h"

namespace arena {

// A capsule along the object's local Y axis (the only direction supported).
// The radius scales with the larger of the X and Z scale, the height with Y.
class CapsuleCollider : public Collider {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& c);
    // Metres, > 0 (clamped to 1 mm).
    float Radius() const { return _radius; }
    void SetRadius(float r);
    // Metres, total with both caps; below 2 x Radius the capsule is a sphere.
    float Height() const { return _height; }
    void SetHeight(float h);

    ColliderShape Shape() const override { return {ColliderShape::Kind::Capsule, _center, Vec3(_radius, _height, 0)}; }

private:
    Vec3 _center{0};
    float _radius = 0.5f;
    float _height = 2.0f;
};

} // namespace arena
