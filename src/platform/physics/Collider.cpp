#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

namespace {
std::uint64_t g_nextCreationOrder = 1;

PhysicsWorld::Impl* WorldOf(const detail::ColliderState* st) {
    return st ? static_cast<PhysicsWorld::Impl*>(st->world) : nullptr;
}
} // namespace

// The physics state is made with the component, so that a collider first
// enabled in the middle of a match (a ragdoll part) allocates nothing then.
Collider::Collider() : _state(std::make_unique<detail::ColliderState>()), _creationOrder(g_nextCreationOrder++) {}

Collider::~Collider() {
    // Normally OnDisabled has already left the world.
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) w->ForgetCollider(*this);
}

void Collider::OnEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->GetImpl().AttachCollider(*this);
}

void Collider::OnDisabled() {
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) w->DetachCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) {
        // A trigger is a different kind of object: leave and enter again
        // (pairs start over, as for a newly enabled collider).
        w->DetachCollider(*this, false);
        w->AttachCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) w->ColliderShapeChanged(*this);
}

bool Collider::InWorld() const { return WorldOf(_state.get()) != nullptr; }

PhysicsWorld::Impl* Collider::AttachedWorld() const { return WorldOf(_state.get()); }

Rigidbody* Collider::AttachedRigidbody() const { return InWorld() ? _state->body : nullptr; }

Bounds Collider::GetBounds() const {
    const Vec3 p = Owner() ? GetTransform().Position() : Vec3(0);
    if (!InWorld() || !_state->shape) return {p, p};
    btTransform pose;
    if (_state->standalone) {
        pose = _state->object.getWorldTransform();
    } else if (const btCollisionObject* o = PhysicsWorld::Impl::ObjectOf(*this)) {
        const auto* compound = dynamic_cast<const btCompoundShape*>(o->getCollisionShape());
        pose = o->getWorldTransform();
        if (compound && _state->bodyChild >= 0 && _state->bodyChild < compound->getNumChildShapes())
            pose = pose * compound->getChildTransform(_state->bodyChild);
    } else {
        return {p, p};
    }
    btVector3 mn, mx;
    _state->shape->getAabb(pose, mn, mx);
    return {detail::ToVec(mn), detail::ToVec(mx)};
}

// ---- Small value helpers of PhysicsTypes.h ----

Rigidbody* RaycastHit::HitRigidbody() const { return HitCollider ? HitCollider->AttachedRigidbody() : nullptr; }
Rigidbody* ControllerColliderHit::HitRigidbody() const { return HitCollider ? HitCollider->AttachedRigidbody() : nullptr; }
GameObject* Collision::OtherObject() const { return Other ? Other->Owner() : nullptr; }

} // namespace arena
