#pragma once
// Bullet's dynamics world, with two changes:
//  - it leaves the bounds of colliders without a rigid body to us: we give
//    the broadphase loose bounds for those (see
//    PhysicsWorld::Impl::UpdateMovingBounds) whenever they move, so each step
//    only needs to tell the broadphase that the awake ones are still moving,
//    not to measure their shapes again. Rigid bodies are Bullet's as before;
//  - static colliders (a map's few hundred walls, a nextbot's body) are in
//    the broadphase only, not in the list of objects that the dynamics walk
//    several times each step (bounds, islands, kinematic state). Objects()
//    keeps every object in the order Bullet's own list would have them, and
//    Bullet's list holds the others in that same order, so that the step
//    does what it did with the static ones in its list;
//  - rays meet boxes in closed form.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace arena::detail {

class LooseBoundsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    // Bullet's ray test, except that a box the ray enters from outside is
    // met in closed form (see RayBox.h) instead of by the convex cast.
    void rayTest(const btVector3& from, const btVector3& to, RayResultCallback& result) const override;

    // A static collider into or out of the broadphase (and Objects()).
    void AddStaticObject(btCollisionObject* object);
    void RemoveStaticObject(btCollisionObject* object);
    // Whether `object` went in through AddStaticObject.
    static bool IsStaticOnly(const btCollisionObject* object) {
        return object->getWorldArrayIndex() < 0 && object->getBroadphaseHandle();
    }
    // Every object in the world, in Bullet's order (adds at the end, a
    // removed one's place taken by the last).
    const std::vector<btCollisionObject*>& Objects() const { return _objects; }

private:
    void Join(btCollisionObject* object);
    void Leave(btCollisionObject* object);
    // Bullet's list: the objects of Objects() that are in it, in that order.
    void Reorder();

    std::vector<btCollisionObject*> _objects;
};

} // namespace arena::detail
