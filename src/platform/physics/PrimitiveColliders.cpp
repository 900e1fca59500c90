// Property setters of the box, sphere and capsule colliders.
#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace arena {

namespace {
// Keeps a zero or negative size from giving a shape without volume: a box size of (2, 0, -1) is
// stored as (2, 0.001, 0.001).
constexpr float kSmallest = 0.001f;
}

void BoxCollider::SetCenter(const Vec3& c) {
    if (_center == c) return;
    _center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& s) {
    const Vec3 clamped = glm::max(s, Vec3(kSmallest));
    // Compared after clamping, so repeating a too small size counts as no change.
    if (_size == clamped) return;
    _size = clamped;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vec3& c) {
    if (_center == c) return;
    _center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    r = std::max(r, kSmallest);
    if (_radius == r) return;
    _radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vec3& c) {
    if (_center == c) return;
    _center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    r = std::max(r, kSmallest);
    if (_radius == r) return;
    _radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    // Zero is allowed, because BuildShape takes two radii off the height: anything up to the
    // diameter leaves no cylinder and gives a sphere.
    h = std::max(h, 0.0f);
    if (_height == h) return;
    _height = h;
    ShapeChanged();
}

} // namespace arena
