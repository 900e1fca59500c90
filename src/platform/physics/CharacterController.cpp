#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/WorldImpl.h"

namespace arena {

CharacterController::CharacterController() = default;

ColliderShape CharacterController::Shape() const {
    return {ColliderShape::Kind::Capsule, _center, Vec3(_radius, std::max(_height, 2 * _radius), 0)};
}

Vec3 CharacterController::WorldCentre() const { return GetTransform().Position() + _center; }

void CharacterController::SetRadius(float r) {
    r = std::max(r, 0.001f);
    if (_radius == r) return;
    _radius = r;
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    h = std::max(h, 0.0f);
    if (_height == h) return;
    _height = h;
    ShapeChanged();
}

void CharacterController::SetCenter(const Vec3& c) {
    if (_center == c) return;
    _center = c;
    ShapeChanged();
}

void CharacterController::OnEnabled() {
    _grounded = false;
    _flags = CollisionFlags::None;
    _velocity = Vec3(0);
    Collider::OnEnabled();
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    PhysicsWorld::Impl* impl = AttachedWorld();
    if (!impl) return CollisionFlags::None;
    PhysicsWorld::Impl& world = *impl;
    Transform& t = GetTransform();
    const Vec3 before = t.Position();
    CapsuleState state;
    state.Centre = before + _center;
    state.Radius = _radius;
    state.Height = std::max(_height, 2 * _radius);
    state.Grounded = _grounded;
    auto sweep = [&](const Vec3& from, const Vec3& to, SweepHit& hit) { return world.SweepController(*this, from, to, hit); };
    // Every sweep of the move stays within: the slide's length plus a skin
    // sideways; above, the step-up or the climb, and as much as the slide
    // may rise along a slope; below, the fall, the snap-down and as much as
    // the slide may sink along one.
    const float skin = _settings.SkinWidth;
    const float horizontal = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    const float side = horizontal + _radius + 3 * skin + 0.05f;
    const float half = state.Height * 0.5f;
    const float up = half + std::max(_settings.StepOffset, motion.y) + horizontal + 3 * skin + 0.05f;
    const float down = half + std::max(0.0f, -motion.y) + _settings.StepOffset + horizontal + 3 * skin + 0.05f;
    world.BeginControllerMove(*this, state.Centre - Vec3(side, down, side), state.Centre + Vec3(side, up, side));
    const CharacterMoveResult r = MoveCapsule(state, motion, _settings, sweep);
    world.EndControllerMove();

    t.SetPosition(r.Centre - _center);
    world.ControllerMoved(*this);
    _grounded = r.Grounded;
    _flags = r.Flags;
    _sweeps = r.Sweeps;
    Engine* engine = Engine::TryCurrent();
    const float dt = engine ? engine->GetClock().deltaTime : 0.0f;
    _velocity = dt > 0 ? (t.Position() - before) / dt : Vec3(0);

    if (r.ContactCount > 0) {
        // Receivers may move or disable this controller, or add and remove
        // components (each contact then goes on through the owner's list as it
        // is now, from where it was); the result is ours.
        GameObject* go = Owner();
        for (int i = 0; i < r.ContactCount; ++i) {
            const MoveContact& m = r.Contacts[i];
            ControllerColliderHit hit{this, m.HitCollider, m.Point, m.Normal, m.MoveDirection, m.MoveLength};
            if (go->ComponentsVersion() != _hitReceiversVersion) FindHitReceivers();
            std::size_t n = 0;
            while (n < _hitReceivers.size()) {
                const HitReceiver h = _hitReceivers[n++];
                if (!go->Components()[h.index]->IsActiveAndEnabled()) continue;
                h.receiver->OnControllerColliderHit(hit);
                if (!IsActiveAndEnabled()) return r.Flags;
                if (go->ComponentsVersion() != _hitReceiversVersion) {
                    FindHitReceivers();
                    n = 0;
                    while (n < _hitReceivers.size() && _hitReceivers[n].index <= h.index) ++n;
                }
            }
        }
    }
    return r.Flags;
}

void CharacterController::FindHitReceivers() {
    _hitReceivers.clear();
    const auto& components = Owner()->Components();
    for (std::size_t k = 0; k < components.size(); ++k)
        if (auto* receiver = dynamic_cast<IControllerHitReceiver*>(components[k].get())) _hitReceivers.push_back({k, receiver});
    _hitReceiversVersion = Owner()->ComponentsVersion();
}

} // namespace arena
