#pragma once
// Primitive shapes shared between colliders of the same size. Shapes live as
// long as the world; sizes are few (one per template), so nothing is evicted.
#include <map>
#include <memory>
#include <tuple>

#include <btBulletCollisionCommon.h>

namespace arena::detail {

class ShapeCache {
public:
    btBoxShape* Box(const btVector3& halfExtents);
    btSphereShape* Sphere(float radius);
    btCapsuleShape* Capsule(float radius, float cylinderHeight);
    std::size_t Count() const { return _shapes.size(); }

private:
    using Key = std::tuple<int, float, float, float>;
    std::map<Key, std::unique_ptr<btCollisionShape>> _shapes;
};

} // namespace arena::detail
