#pragma once
// Bullet's dynamics world, except that it leaves the bounds of colliders
// without a rigid body to us: we give the broadphase loose bounds for those
// (see PhysicsWorld::Impl::UpdateMovingBounds) whenever they move, so each
// step only needs to tell the broadphase that the awake ones are still
// moving, not to measure their shapes again. Rigid bodies are Bullet's as
// before. The step's bounds pass looks only at objects that are not static
// (static colliders sleep for good), in the world's order.
#include <btBulletDynamicsCommon.h>

namespace arena::detail {

class LooseBoundsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    btAlignedObjectArray<btCollisionObject*> _movers; // made again after objects come or go
    bool _moversStale = true;
};

} // namespace arena::detail
