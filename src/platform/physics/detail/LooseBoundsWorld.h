#pragma once
// Bullet's dynamics world, except that it leaves the bounds of colliders
// without a rigid body to us: we give the broadphase loose bounds for those
// (see PhysicsWorld::Impl::UpdateMovingBounds) whenever they move, so each
// step only needs to tell the broadphase that the awake ones are still
// moving, not to measure their shapes again. Rigid bodies are Bullet's as
// before.
#include <btBulletDynamicsCommon.h>

namespace arena::detail {

class LooseBoundsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

} // namespace arena::detail
