#include "platform/physics/detail/LooseBoundsWorld.h"

#include "platform/physics/detail/StillBroadphase.h"

namespace arena::detail {

void LooseBoundsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // Sleeping and static objects keep their bounds.
        if (!o->isActive()) continue;
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && proxy) {
            // The same bounds again: keeps the proxy among the moving ones
            // (it would otherwise be moved to the tree of still things, and
            // back at a cost when it next leaves its bounds).
            if (!static_cast<StillBroadphase*>(m_broadphasePairCache)->KeepMoving(proxy, proxy->m_aabbMin, proxy->m_aabbMax))
                m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
    }
}

} // namespace arena::detail
