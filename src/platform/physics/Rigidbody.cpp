/*
 * Keeps a body's settings in the component and hands them to its Bullet body while that body takes
 * part in a world. Enabling attaches it to the current world and disabling detaches it; in
 * between, mass, mobility and collision mode go through RebuildBody, while drag, gravity and
 * velocity are passed straight to Bullet. Outside a world these setters just store values for the
 * next attach. A teleport writes the Transform and Bullet together and records the Transform's
 * version, so the next step does not take it for an outside edit.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

using detail::ToBt;
using detail::ToVec;

namespace {
PhysicsWorld::Impl* WorldOf(const detail::BodyState* st) {
    return st ? static_cast<PhysicsWorld::Impl*>(st->world) : nullptr;
}
// Bullet multiplies the speed by (1 - damping)^dt in a step, which this mapping turns into
// e^(-drag * dt), the same decay for any step length. Drag 1 gives damping 0.632.
float Damping(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }
} // namespace

// As colliders, made with the component: a body first enabled in the middle of
// a match allocates nothing then. The shape comes when it joins a world.
Rigidbody::Rigidbody() : _state(std::make_unique<detail::BodyState>()) {
    // Bullet keeps the address of the motion state, so it sits beside the body in _state and must
    // not move. The unit inertia lasts until RebuildBody computes one from the shape.
    btRigidBody::btRigidBodyConstructionInfo info(Mass(), &_state->motion, nullptr, btVector3(1, 1, 1));
    _state->body = std::make_unique<btRigidBody>(info);
    _state->solids.reserve(4);
}

// ForgetBody works from the world's own lists; DetachBody would walk the owner's components, which
// may be partly gone by now.
Rigidbody::~Rigidbody() {
    // Normally OnDisabled has already left the world.
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) w->ForgetBody(*this);
}

void Rigidbody::OnEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->GetImpl().AttachBody(*this);
}

void Rigidbody::OnDisabled() {
    // The world comes from the state and not from Current(), since another world may have been
    // made after this body was attached.
    if (PhysicsWorld::Impl* w = WorldOf(_state.get())) w->DetachBody(*this);
}

// Belonging to a world is not enough: ForgetCollider takes the body out of Bullet until the next
// step rebuilds it, and it counts as outside meanwhile.
bool Rigidbody::InWorld() const { return WorldOf(_state.get()) != nullptr && _state->inWorld; }

void Rigidbody::SetMass(float kg) {
    kg = std::max(kg, 1e-4f);
    if (_mass == kg) return;
    _mass = kg;
    // A kinematic body has mass 0 in Bullet whatever is stored here; the value is read when it
    // turns dynamic.
    if (InWorld() && !_kinematic) WorldOf(_state.get())->RebuildBody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (InWorld()) WorldOf(_state.get())->RebuildBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    if (!InWorld()) return;
    btRigidBody& body = *_state->body;
    // The flag keeps Bullet from overwriting the body's own gravity when the world's changes.
    // Waking matters as well: a sleeping body would otherwise hang where it is after gravity comes
    // back.
    body.setFlags(use ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(use && !_kinematic ? WorldOf(_state.get())->gravity : btVector3(0, 0, 0));
    body.activate();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    if (InWorld()) _state->body->setDamping(Damping(_drag), Damping(_angularDrag));
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (InWorld()) _state->body->setDamping(Damping(_drag), Damping(_angularDrag));
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    if (_detection == mode) return;
    _detection = mode;
    if (InWorld()) WorldOf(_state.get())->RebuildBody(*this);
}

Vec3 Rigidbody::Velocity() const { return InWorld() ? ToVec(_state->body->getLinearVelocity()) : _velocity; }
Vec3 Rigidbody::AngularVelocity() const {
    return InWorld() ? ToVec(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    _velocity = v;
    // Bullet works out a kinematic body's velocity from the motion of its pose, so there is
    // nothing to pass on.
    if (!InWorld() || _kinematic) return;
    _state->body->setLinearVelocity(ToBt(v));
    _state->body->activate();
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    _angularVelocity = w;
    if (!InWorld() || _kinematic) return;
    _state->body->setAngularVelocity(ToBt(w));
    _state->body->activate();
}

Vec3 Rigidbody::Position() const {
    // A dynamic body is where Bullet has it. A kinematic one is where its Transform says, even
    // before the step has carried it there.
    if (InWorld() && !_kinematic) return ToVec(_state->body->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    if (InWorld() && !_kinematic) return detail::ToQuat(_state->body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

namespace {
// Puts body and Transform at `pose` at once (no velocity from the jump).
void Teleport(Rigidbody& rb, detail::BodyState& bs, const Vec3& p, const Quat& q, PhysicsWorld::Impl& w) {
    Transform& t = rb.GetTransform();
    t.SetPositionAndRotation(p, q);
    // Read back from the Transform, so that Bullet gets the pose it really holds and not the one
    // asked for.
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    btRigidBody& body = *bs.body;
    body.setWorldTransform(pose);
    // Bullet measures a kinematic body's speed from the interpolation pose and reads its target
    // from the motion state. Leaving either behind would add speed or pull the body back.
    body.setInterpolationWorldTransform(pose);
    bs.motion.pose = pose;
    // Lets queries made before the next step find the body at its new place.
    w.world->updateSingleAabb(&body);
    if (!rb.IsKinematic()) body.activate(true);
    bs.syncedVersion = t.Version();
}
} // namespace

void Rigidbody::SetPosition(const Vec3& p) {
    if (!InWorld()) {
        GetTransform().SetPosition(p);
        return;
    }
    Teleport(*this, *_state, p, Rotation(), *WorldOf(_state.get()));
}

void Rigidbody::SetRotation(const Quat& q) {
    if (!InWorld()) {
        GetTransform().SetRotation(q);
        return;
    }
    Teleport(*this, *_state, Position(), q, *WorldOf(_state.get()));
}

void Rigidbody::MovePosition(const Vec3& p) {
    // The synced version is left behind here, which is how SyncBeforeStep notices the move and
    // hands Bullet the target.
    if (InWorld() && _kinematic) GetTransform().SetPosition(p); // Bullet moves it during the step
    else SetPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (InWorld() && _kinematic) GetTransform().SetRotation(q);
    else SetRotation(q);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!InWorld() || _kinematic) return;
    btRigidBody& body = *_state->body;
    body.activate();
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    // Multiplying by the mass cancels Bullet's division by it: acceleration 2 on 4 kg is force 8,
    // which gives 2 again.
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body.applyCentralImpulse(ToBt(force * _mass)); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!InWorld() || _kinematic) return;
    btRigidBody& body = *_state->body;
    body.activate();
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass ignored: scale by the inertia so the angular change is `torque`.
        const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
        if (inv.determinant() > 1e-12f) t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body.applyTorque(t);
    else body.applyTorqueImpulse(t);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!InWorld() || _kinematic) return;
    btRigidBody& body = *_state->body;
    body.activate();
    // Bullet expects the lever arm from the centre of mass, in world axes, not a world point.
    const btVector3 rel = ToBt(worldPoint) - body.getCenterOfMassPosition();
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(massless ? force * _mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body.applyForce(f, rel);
    else body.applyImpulse(f, rel);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!InWorld() || _kinematic) return;
    const Bounds b = GetBounds();
    // A position inside the bounds is its own nearest point, giving distance 0 and full force.
    // With radius 10 and a nearest point 4 m away the scale is 0.6.
    const Vec3 nearest = glm::clamp(position, b.Min, b.Max);
    const float distance = glm::length(nearest - position);
    float scale = 1;
    if (radius > 0) {
        if (distance > radius) return;
        scale = 1 - distance / radius;
    }
    const Vec3 origin = position - kUp * upwardsModifier;
    Vec3 dir = WorldCenterOfMass() - origin;
    const float len = glm::length(dir);
    // With the origin on the centre of mass there is no direction to normalise, so the push goes
    // straight up.
    dir = len > 1e-6f ? dir / len : kUp;
    AddForce(dir * (force * scale), mode);
}

bool Rigidbody::IsSleeping() const { return InWorld() && !_state->body->isActive(); }

void Rigidbody::Sleep() {
    if (!InWorld() || _kinematic) return;
    btRigidBody& body = *_state->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (InWorld() && !_kinematic) _state->body->activate(true);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    return InWorld() ? ToVec(_state->body->getCenterOfMassPosition()) : GetTransform().Position();
}

Bounds Rigidbody::GetBounds() const {
    const Vec3 p = WorldCenterOfMass();
    // A body without solid colliders is treated as a point, so an explosion measures its distance
    // to the centre.
    if (!InWorld() || !_state->info.solid) return {p, p};
    btVector3 mn, mx;
    _state->body->getAabb(mn, mx);
    return {ToVec(mn), ToVec(mx)};
}

} // namespace arena
