#include "platform/physics/detail/LooseBoundsWorld.h"

#include "platform/physics/detail/StillBroadphase.h"

namespace arena::detail {

void LooseBoundsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    _moversStale = true;
}

void LooseBoundsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    _moversStale = true;
}

void LooseBoundsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    _moversStale = true;
}

void LooseBoundsWorld::updateAabbs() {
    if (_moversStale) {
        // Static colliders are put to sleep when they join and nothing wakes
        // them (Bullet activates no static object unless forced).
        _movers.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (!m_collisionObjects[i]->isStaticObject()) _movers.push_back(m_collisionObjects[i]);
        _moversStale = false;
    }
    auto* broadphase = static_cast<StillBroadphase*>(m_broadphasePairCache);
    for (int i = 0; i < _movers.size(); ++i) {
        btCollisionObject* o = _movers[i];
        // Sleeping objects keep their bounds.
        if (!o->isActive()) continue;
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && proxy) {
            // The same bounds again: keeps the proxy among the moving ones
            // (it would otherwise be moved to the tree of still things, and
            // back at a cost when it next leaves its bounds).
            if (!broadphase->KeepMoving(proxy, proxy->m_aabbMin, proxy->m_aabbMax))
                broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
    }
}

} // namespace arena::detail
