#pragma once
// Timed interpolation of values: floats, Transform positions, rotations and
// scales, RectTransform positions, widget colours and CanvasGroup opacity.
// The engine steps the service in the tween stage of every frame (after the
// sequences) with the frame's game time, so time scale 0 pauses tweens.
//
// A tween starts from the target's value at the moment it begins (after
// its delay), runs for its duration along its easing and ends exactly on
// the end value, at the first step at which the elapsed time reaches the
// duration; its on-complete callback then runs. A tween started during a
// step begins with the next step. Several tweens on one value all write it,
// in the order they were started, until each ends.
//
// Targets are held through Ref: a tween whose target object or component
// was destroyed stops quietly at its next step (no callback). Kill(object)
// stops every tween on the object, on any of its components and on its
// Transform, either where they are or (complete = true) jumping to their end
// values and running their callbacks.
//
// Default easing: OutQuad (service-wide, SetDefaultEasing changes it for
// tweens started later).
//
// Storage: records in a pool sized by the constructor or Reserve; starting
// a tween with a pool slot free allocates nothing beyond what its callbacks'
// std::function needs (nothing for a lambda capturing up to two pointers).
//
// Limitations: no sequences/timelines, loops, yoyo, speed-based durations,
// relative ("by") tweens or real-time (unscaled) tweens. Handles must not
// outlive the service (the engine).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Engine.h"
#include "platform/tween/Easing.h"

namespace arena {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;
class TweenService;

// Refers to one started tween; reads as inactive once it ended or was killed.
// The setters return the handle for chaining:
//   service.MoveAnchored(rect, target, 0.15f).SetEase(Easing::OutBack).OnComplete(...)
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    TweenHandle& SetEase(Easing easing);
    // Seconds of game time before the tween begins, 0 to 1e6 (no effect
    // once it has begun).
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Starts from `from` instead of the target's value (float tweens).
    TweenHandle& From(float from);
    // Stops the tween; with complete, sets the end value and runs the callback.
    void Kill(bool complete = false);

private:
    friend class TweenService;
    TweenHandle(TweenService* s, std::uint32_t i, std::uint32_t g) : _service(s), _index(i), _generation(g) {}
    TweenService* _service = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

class TweenService final : public EngineSystem {
public:
    // Pool capacity in tweens running at once (grows when exceeded).
    explicit TweenService(std::size_t capacity = 256);

    Easing DefaultEasing() const { return _defaultEasing; }
    void SetDefaultEasing(Easing e) { _defaultEasing = e; }
    void Reserve(std::size_t capacity);

    // ---- Starting tweens (duration in seconds of game time, >= 0) ----
    // A float in memory. `owner`, when given, is the object whose death
    // stops the tween; without one the float must outlive the tween.
    TweenHandle Float(float& value, float to, float duration, Object* owner = nullptr);
    // A float read by `getter` when the tween begins and written by `setter`.
    TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                      Object* owner = nullptr);
    // A value from `from` to `to` handed to `onUpdate` at every step.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate, Object* owner = nullptr);
    // Transform of a scene object (world or local values).
    TweenHandle Move(Transform& t, const Vec3& to, float duration);
    TweenHandle MoveLocal(Transform& t, const Vec3& to, float duration);
    // Rotations take the shortest path (slerp).
    TweenHandle Rotate(Transform& t, const Quat& to, float duration);
    TweenHandle RotateLocal(Transform& t, const Quat& to, float duration);
    TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    // Widgets.
    TweenHandle MoveAnchored(RectTransform& rect, Vec2 to, float duration);
    TweenHandle MoveScreen(RectTransform& rect, Vec2 screenTo, float duration);
    TweenHandle ColorTo(Graphic& graphic, const Color& to, float duration);
    TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration);

    // Stops every tween on `target` (an object, one of its components, or a
    // component); returns how many.
    std::size_t Kill(const Object* target, bool complete = false);
    std::size_t ActiveCount() const;

    void Tween(float dt) override;
    void Shutdown() override;

private:
    friend class TweenHandle;
    enum class Kind : std::uint8_t {
        FloatPointer, FloatAccessor, FloatValue,
        Position, LocalPosition, Rotation, LocalRotation, LocalScale,
        AnchoredPosition, ScreenPosition, GraphicColor, GroupAlpha,
    };
    struct Record {
        std::uint32_t generation = 1;
        bool active = false;
        bool begun = false;
        bool hasFrom = false;
        Kind kind = Kind::FloatValue;
        Easing easing = Easing::OutQuad;
        Ref<Object> target; // the object written, or the lifetime owner
        Ref<Object> owner;  // the GameObject of a component target
        float* value = nullptr;
        Vec4 from{0};
        Vec4 to{0};
        double elapsed = 0;
        float duration = 0;
        float delay = 0;
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };

    TweenHandle Start(Kind kind, Object* target, Object* owner, float duration);
    Record* Get(std::uint32_t index, std::uint32_t generation);
    bool Live(Slot s) const;
    bool TargetAlive(const Record& r) const;
    void Capture(Slot s);
    void Apply(Slot s, float eased, bool end);
    void Advance(Slot s, float dt);
    void Finish(Slot s, bool complete);
    void Release(std::uint32_t index);

    std::vector<Record> _records;
    std::vector<std::uint32_t> _free;
    std::vector<Slot> _active; // in start order
    Easing _defaultEasing = Easing::OutQuad;
};

} // namespace arena
