#pragma once
// Base class of every behaviour attached to a GameObject.
//
// Hooks, and what each may rely on:
//  OnCreated      once, when the object is first active in the hierarchy (at
//                 once if it already is). Inside a template build it runs after
//                 the whole template exists, so other components may be looked
//                 up; for components added one by one later, they may not.
//  OnEnabled      each time the component becomes enabled on an active object.
//  OnDisabled     each time it stops being so (disable, deactivation, destruction).
//  OnFirstFrame   once, before the component's first OnFrame, in the frame after
//                 it was enabled; every component made so far has had OnCreated.
//  OnFrame        every frame while enabled and active; needs Hook::Frame.
//  OnAfterFrame   every frame after the sequences ran; needs Hook::AfterFrame.
//  OnPhysicsStep  every fixed physics step (0.02 s); needs Hook::PhysicsStep.
//  OnTriggerContact / OnCollision  from the physics world, during the steps.
//  OnDestroyed    once, when the object or component is finally destroyed,
//                 if OnCreated ran.
//  OnApplicationQuit / Pause / Focus  application events, to every created
//                 component of an active object.
// Per-frame hooks cost nothing unless the component opts in with UseHooks.
#include <cstdint>

#include "platform/base/Object.h"
#include "platform/core/Sequence.h"

namespace arena {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

namespace Hook {
inline constexpr std::uint32_t Frame = 1u << 0;
inline constexpr std::uint32_t AfterFrame = 1u << 1;
inline constexpr std::uint32_t PhysicsStep = 1u << 2;
} // namespace Hook

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* Owner() const { return _owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    template <typename T> T* GetComponent() const;

    // Sequences owned by this component. Starting one runs its first step at
    // once; on an inactive object nothing runs and an empty handle comes back.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    int RunningSequences() const { return _sequenceCount; }

    // Hooks (see the table above).
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerContact(Collider& /*other*/) {}
    virtual void OnCollision(const Collision& /*collision*/) {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    // Call from the constructor: which per-frame hooks this component needs.
    void UseHooks(std::uint32_t hooks) { _hooks = hooks; }

private:
    friend class GameObject;
    friend class Scene;
    friend class SequenceScheduler;

    GameObject* _owner = nullptr;
    std::uint32_t _hooks = 0;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _pendingDestroy = false;
    bool _destroyed = false;
    int _sequenceCount = 0;
    std::int32_t _hookIndex[3] = {-1, -1, -1};
};

} // namespace arena
