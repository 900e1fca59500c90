#pragma once
// The procedural motions of the first-person view and the applier that adds
// them up on a node.
//
// A Motion owns its springs; each frame its applier calls Tick() (set the
// spring targets from the player's state) and then GetLocation() and
// GetEulerAngles() (advance the springs, degrees for the angles), weighted by
// alpha. A motion subscribes to the applier given to Configure when created
// and leaves it when destroyed.
//
// MotionApplier, after every frame, sets its node's local pose to the pose
// the node had when the applier was created (Add) or to nothing (Replace),
// plus the sum of its motions: position + location, rotation x the summed
// Euler angles. So the node must have no other owner of its local pose: put
// the applier on a parent of whatever else moves (the camera's holder, the
// arms that hold the weapons).
//
// LowerWeapon: the "lowered" flag the lowered motion reads: set while a wall
// is within `distance` ahead of a node (the eye), so a gun is not pushed
// into walls. One ray cast per frame on the given layers.
//
// LogReferenceError names the object whose template references are missing.
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/fpkit/Spring.h"

namespace arena {
class GameObject;
namespace fpkit {

class MotionApplier;

class Motion : public Component {
public:
    float alpha = 1;
    void SetApplier(MotionApplier* applier);
    MotionApplier* Applier() const { return _applier.Get(); }

    void OnCreated() override;
    void OnDestroyed() override;

    virtual void Tick() = 0;
    virtual Vec3 GetLocation() = 0;
    virtual Vec3 GetEulerAngles() = 0;

private:
    Ref<MotionApplier> _applier;
    bool _subscribed = false;
};

class MotionApplier : public Component {
public:
    enum class Mode { Add, Replace };
    MotionApplier();
    void SetMode(Mode mode) { _mode = mode; }
    void Subscribe(Motion* motion);
    void Unsubscribe(Motion* motion);
    int MotionCount() const { return static_cast<int>(_motions.size()); }
    // This frame's totals (tests, tools).
    const Vec3& Location() const { return _location; }
    const Vec3& EulerAngles() const { return _eulerAngles; }

    void OnCreated() override;
    void OnAfterFrame() override;

private:
    std::vector<Ref<Motion>> _motions;
    Mode _mode = Mode::Add;
    Vec3 _basePosition{0};
    Quat _baseRotation{1, 0, 0, 0};
    Vec3 _location{0}, _eulerAngles{0};
};

class LowerWeapon : public Component {
public:
    LowerWeapon();
    // `eye` looks along its forward axis; layers: what counts as a wall.
    void Configure(GameObject* eye, float distance, std::uint32_t layers);
    bool lowered = false;
    void OnAfterFrame() override;

private:
    Ref<GameObject> _eye;
    float _distance = 0.6f;
    std::uint32_t _layers = ~0u;
};

// One error line naming the object whose references are missing.
void LogReferenceError(const Component& component);

} // namespace fpkit
} // namespace arena
