/*
 * Sums the poses of the subscribed motions onto one node after each frame, and tests for a wall
 * ahead of the eye. A Motion joins its applier from SetApplier or OnCreated, and _subscribed keeps
 * the two from joining twice. The applier then pulls from each enabled motion in turn: Tick first,
 * then location and angles.
 */
#include "platform/fpkit/Motion.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena::fpkit {

void Motion::SetApplier(MotionApplier* applier) {
    // The old applier is left before the new one is joined, so a motion doesn't feed two nodes.
    if (_subscribed && _applier) _applier->Unsubscribe(this);
    _subscribed = false;
    _applier = applier;
    if (applier && Owner() && IsActiveAndEnabled()) {
        applier->Subscribe(this);
        _subscribed = true;
    }
}

void Motion::OnCreated() {
    if (MotionApplier* applier = _applier.Get(); applier && !_subscribed) {
        applier->Subscribe(this);
        _subscribed = true;
    }
}

void Motion::OnDestroyed() {
    if (MotionApplier* applier = _applier.Get(); applier && _subscribed) applier->Unsubscribe(this);
    _subscribed = false;
}

MotionApplier::MotionApplier() { UseHooks(Hook::AfterFrame); }

void MotionApplier::Subscribe(Motion* motion) {
    if (!motion) return;
    for (const Ref<Motion>& m : _motions)
        if (m.Get() == motion) return;
    _motions.emplace_back(motion);
}

void MotionApplier::Unsubscribe(Motion* motion) {
    // Also sweeps out entries whose motion is gone, so dead references don't pile up.
    _motions.erase(std::remove_if(_motions.begin(), _motions.end(), [&](const Ref<Motion>& m) { return m.Get() == motion || !m; }),
                   _motions.end());
}

void MotionApplier::OnCreated() {
    // Add mode starts from this stored pose every frame; starting from the current pose would pile
    // up the offsets.
    _basePosition = GetTransform().LocalPosition();
    _baseRotation = GetTransform().LocalRotation();
}

void MotionApplier::OnAfterFrame() {
    Vec3 location(0), angles(0);
    for (const Ref<Motion>& ref : _motions) {
        Motion* m = ref.Get();
        // A disabled motion isn't ticked either, so it adds nothing and its springs stand still.
        if (!m || !m->IsActiveAndEnabled()) continue;
        m->Tick();
        // Alpha scales both sums: at 0.5, an offset of 0.02 adds 0.01.
        location += m->GetLocation() * m->alpha;
        angles += m->GetEulerAngles() * m->alpha;
    }
    _location = location;
    _eulerAngles = angles;
    Transform& t = GetTransform();
    if (_mode == Mode::Add) {
        t.SetLocalPosition(_basePosition + location);
        t.SetLocalRotation(_baseRotation * EulerToQuat(angles));
    } else {
        t.SetLocalPosition(location);
        t.SetLocalRotation(EulerToQuat(angles));
    }
}

LowerWeapon::LowerWeapon() { UseHooks(Hook::AfterFrame); }

void LowerWeapon::Configure(GameObject* eye, float distance, std::uint32_t layers) {
    _eye = eye;
    _distance = distance;
    _layers = layers;
}

void LowerWeapon::OnAfterFrame() {
    const GameObject* eye = _eye.Get();
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!eye || !world) {
        // Clears the flag so that an earlier hit doesn't keep the gun lowered.
        lowered = false;
        return;
    }
    RaycastHit hit;
    const Transform& t = eye->GetTransform();
    lowered = world->Raycast(t.Position(), t.Forward(), _distance, _layers, hit);
}

void LogReferenceError(const Component& component) {
    const GameObject* owner = component.Owner();
    Log::Error("missing references on {}: check the template", owner ? owner->Name() : std::string("(no object)"));
}

} // namespace arena::fpkit
