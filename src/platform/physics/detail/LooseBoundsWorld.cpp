/*
 * Keeps two lists of collision objects in step and handles rays and bounds updates through the
 * broadphase. _objects holds every object added, while Bullet's m_collisionObjects lacks the
 * static ones; a removal moves the last object into the gap, then rewrites Bullet's list to match.
 * An object's index in _objects is kept in its ObjectInfo, which spares most removals a search.
 * RayWalk solves boxes itself and hands other shapes to Bullet. The broadphase must be a
 * StillBroadphase, since updateAabbs casts to it.
 */
#include "platform/physics/detail/LooseBoundsWorld.h"

#include <algorithm>

#include "platform/physics/detail/RayBox.h"
#include "platform/physics/detail/State.h"
#include "platform/physics/detail/StillBroadphase.h"

namespace arena::detail {

namespace {
ObjectInfo* InfoOf(btCollisionObject* object) { return static_cast<ObjectInfo*>(object->getUserPointer()); }

// Bullet's walk of a ray through the broadphase (its btSingleRayCallback),
// with boxes met in closed form.
struct RayWalk : public btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& result;
    btScalar length = 0;

    RayWalk(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& r)
        : from(rayFrom), to(rayTo), result(r) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero, and counts as positive.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // With dir normalised this is a distance: from (0, 0, 0) to (0, 0, 10) it is 10, and hit
        // fractions are shares of it.
        m_lambda_max = dir.dot(to - from);
        length = m_lambda_max;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == btScalar(0)) return false; // nothing can come nearer
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            RayBoxHit hit;
            const RayBoxResult r = RayEntersBox(from, to, *static_cast<const btBoxShape*>(shape), o->getWorldTransform(), hit);
            if (r == RayBoxResult::Miss) return true;
            if (r == RayBoxResult::Hit) {
                if (hit.fraction < result.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult local(o, nullptr, hit.normal, hit.fraction);
                    result.addSingleResult(local, true);
                    ShortenReach(*this, length, result.m_closestHitFraction);
                }
                return true;
            }
        }
        // Reached by shapes other than boxes, and by boxes the ray starts in, which RayEntersBox
        // leaves undecided.
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, o->getWorldTransform(), result);
        ShortenReach(*this, length, result.m_closestHitFraction);
        return true;
    }
};
} // namespace

void LooseBoundsWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& result) const {
    RayWalk walk(from, to, result);
    m_broadphasePairCache->rayTest(from, to, walk);
}

void LooseBoundsWorld::Join(btCollisionObject* object) {
    if (ObjectInfo* info = InfoOf(object)) info->worldOrder = static_cast<int>(_objects.size());
    _objects.push_back(object);
}

void LooseBoundsWorld::Leave(btCollisionObject* object) {
    const ObjectInfo* info = InfoOf(object);
    auto i = info && info->worldOrder >= 0 ? static_cast<std::size_t>(info->worldOrder) : _objects.size();
    // The stored index is a shortcut: without one, or when its slot holds another object, a search
    // decides, and an object not found changes nothing.
    if (i >= _objects.size() || _objects[i] != object)
        i = static_cast<std::size_t>(std::find(_objects.begin(), _objects.end(), object) - _objects.begin());
    if (i >= _objects.size()) return;
    _objects[i] = _objects.back();
    if (ObjectInfo* moved = InfoOf(_objects[i])) moved->worldOrder = static_cast<int>(i);
    _objects.pop_back();
    // Must come last: if the object was itself at the end, the step for the moved object has just
    // given it index i again.
    if (ObjectInfo* gone = InfoOf(object)) gone->worldOrder = -1;
}

// Skips objects with a negative array index, which are not in Bullet's list. With _objects [A, S,
// B, C] and S static, removing S leaves [A, C, B], so Bullet's [A, B, C] becomes [A, C, B]. This
// only permutes, so Bullet's own removal has to come first.
void LooseBoundsWorld::Reorder() {
    int k = 0;
    for (btCollisionObject* o : _objects) {
        if (o->getWorldArrayIndex() < 0) continue;
        m_collisionObjects[k] = o;
        o->setWorldArrayIndex(k);
        ++k;
    }
}

void LooseBoundsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Join(object); // last in both lists: nothing to reorder
}

void LooseBoundsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object); // bodies: through removeRigidBody
    // For a rigid body, Bullet's version calls the virtual removeRigidBody, which has already done
    // this bookkeeping.
    if (!btRigidBody::upcast(object)) {
        Leave(object);
        Reorder();
    }
}

void LooseBoundsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    Leave(body);
    Reorder();
}

// The object's info must be set beforehand, as createProxy reads its mobility and trigger flag to
// choose the tree. The world array index stays negative, which is how IsStaticOnly and Reorder
// recognise it.
void LooseBoundsWorld::AddStaticObject(btCollisionObject* object) {
    // As Bullet's addCollisionObject puts an object into the broadphase.
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    object->setBroadphaseHandle(m_broadphasePairCache->createProxy(lo, hi, object->getCollisionShape()->getShapeType(),
                                                                   object, btBroadphaseProxy::AllFilter,
                                                                   btBroadphaseProxy::AllFilter, m_dispatcher1));
    Join(object);
}

void LooseBoundsWorld::RemoveStaticObject(btCollisionObject* object) {
    if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
        // Pairs refer to the proxy, so they are cleaned before it is destroyed.
        m_broadphasePairCache->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
        m_broadphasePairCache->destroyProxy(proxy, m_dispatcher1);
        object->setBroadphaseHandle(nullptr);
    }
    Leave(object);
    Reorder();
}

void LooseBoundsWorld::updateAabbs() {
    auto* broadphase = static_cast<StillBroadphase*>(m_broadphasePairCache);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // Sleeping objects keep their bounds.
        if (!o->isActive()) continue;
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // Rigid bodies have another internal type and go on to updateSingleAabb, which measures
        // their shapes.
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
