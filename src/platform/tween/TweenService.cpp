/*
 * Runs tweens from a pool of records addressed by index and generation, so a handle to an ended
 * tween finds nothing even after its slot is reused. Start takes a free slot and appends it to the
 * active list. On each step Advance counts time, Capture reads the start value after the delay,
 * Apply writes the eased value and Finish frees the slot. Getters, setters and completion
 * callbacks may start or kill tweens, which can move the pool, so records are fetched again and
 * checked for life after such calls.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace arena {

namespace {
// The Quat constructor takes w first, while the Vec4 form keeps w last.
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromColor(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }
Color ToColor(const Vec4& v) { return Color{v.x, v.y, v.z, v.w}; }
// Seconds of slack when comparing accumulated frame times with a duration.
constexpr double kTimeSlack = 1e-6;
} // namespace

// ---- Handle -------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return _service && _service->Get(_index, _generation) != nullptr; }

// Takes effect even while the tween runs, where the value jumps to the new curve: at half time
// from 0.5 on Linear to 0.75 on OutQuad.
TweenHandle& TweenHandle::SetEase(Easing easing) {
    if (_service)
        if (auto* r = _service->Get(_index, _generation)) r->easing = easing;
    return *this;
}

// Ignored once the tween has begun, because progress is elapsed time minus delay and a later
// change would shift it.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (_service)
        if (auto* r = _service->Get(_index, _generation); r && !r->begun) r->delay = std::clamp(seconds, 0.0f, 1e6f);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (_service)
        if (auto* r = _service->Get(_index, _generation)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::From(float from) {
    if (_service)
        if (auto* r = _service->Get(_index, _generation); r && !r->begun) {
            // Only x is set, which is where the single-number kinds keep their value. hasFrom then
            // keeps Capture from overwriting it.
            r->from.x = from;
            r->hasFrom = true;
        }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (_service && _service->Get(_index, _generation)) _service->Finish({_index, _generation}, complete);
}

// ---- Service: pool -----------------------------------------------------------------

TweenService::TweenService(std::size_t capacity) { Reserve(capacity); }

// Never shrinks the pool, so indices already handed out stay in range. For capacity 3 a fresh free
// list is {2, 1, 0}, and Start takes 0 from its back.
void TweenService::Reserve(std::size_t capacity) {
    _active.reserve(capacity);
    _free.reserve(capacity);
    while (_records.size() < capacity) {
        _free.push_back(static_cast<std::uint32_t>(_records.size()));
        _records.emplace_back();
    }
    // Lowest indices first, so a fresh pool fills from the front.
    std::sort(_free.begin(), _free.end(), std::greater<>());
}

// Null for an ended or reused slot. The pointer holds only until the pool next grows.
TweenService::Record* TweenService::Get(std::uint32_t index, std::uint32_t generation) {
    if (index >= _records.size()) return nullptr;
    Record& r = _records[index];
    return r.active && r.generation == generation ? &r : nullptr;
}

bool TweenService::Live(Slot s) const {
    const Record& r = _records[s.index];
    return r.active && r.generation == s.generation;
}

// A target that was never given counts as alive, so a float tween without an owner runs to its
// end.
bool TweenService::TargetAlive(const Record& r) const { return !r.target.WasSet() || r.target.Get() != nullptr; }

// Resets the reused record field by field, since Release leaves values such as begun and elapsed
// behind. The generation is kept, as it tells this tween from earlier ones in the slot. A negative
// duration becomes 0, which ends the tween at its first step after the delay.
TweenHandle TweenService::Start(Kind kind, Object* target, Object* owner, float duration) {
    if (_free.empty()) {
        // Past the reserved capacity: grow (allocates).
        _free.push_back(static_cast<std::uint32_t>(_records.size()));
        _records.emplace_back();
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Record& r = _records[index];
    r.active = true;
    r.begun = false;
    r.hasFrom = false;
    r.kind = kind;
    r.easing = _defaultEasing;
    r.target = target;
    r.owner = owner;
    r.value = nullptr;
    r.from = Vec4(0);
    r.to = Vec4(0);
    r.elapsed = 0;
    r.duration = std::max(duration, 0.0f);
    r.delay = 0;
    _active.push_back({index, r.generation});
    return TweenHandle(this, index, r.generation);
}

// Raising the generation makes existing handles and active-list entries stale at once, and
// clearing the functions drops whatever they captured. The active list is left alone, so loops
// over it keep their indices.
void TweenService::Release(std::uint32_t index) {
    Record& r = _records[index];
    r.active = false;
    ++r.generation;
    r.target.Reset();
    r.owner.Reset();
    r.getter = nullptr;
    r.setter = nullptr;
    r.onComplete = nullptr;
    _free.push_back(index);
}

std::size_t TweenService::ActiveCount() const {
    std::size_t n = 0;
    // Ended tweens can still be listed here until the next step compacts the list.
    for (const Slot s : _active)
        if (Live(s)) ++n;
    return n;
}

void TweenService::Shutdown() {
    for (const Slot s : _active)
        if (Live(s)) Release(s.index);
    _active.clear();
}

// ---- Starting --------------------------------------------------------------------------

TweenHandle TweenService::Float(float& value, float to, float duration, Object* owner) {
    // The owner goes in as the target, so its destruction stops the tween before the pointer is
    // written again.
    TweenHandle h = Start(Kind::FloatPointer, owner, nullptr, duration);
    Record& r = _records[h._index];
    r.value = &value;
    r.to.x = to;
    return h;
}

TweenHandle TweenService::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                                Object* owner) {
    TweenHandle h = Start(Kind::FloatAccessor, owner, nullptr, duration);
    Record& r = _records[h._index];
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.to.x = to;
    return h;
}

TweenHandle TweenService::Value(float from, float to, float duration, std::function<void(float)> onUpdate, Object* owner) {
    TweenHandle h = Start(Kind::FloatValue, owner, nullptr, duration);
    Record& r = _records[h._index];
    r.setter = std::move(onUpdate);
    r.from.x = from;
    r.hasFrom = true;
    r.to.x = to;
    return h;
}

TweenHandle TweenService::Move(Transform& t, const Vec3& to, float duration) {
    // Transform tweens target the GameObject, because Capture and Apply cast the target of these
    // kinds to that type. Kind and target must be kept in agreement.
    TweenHandle h = Start(Kind::Position, t.Owner(), t.Owner(), duration);
    _records[h._index].to = Vec4(to, 0);
    return h;
}
TweenHandle TweenService::MoveLocal(Transform& t, const Vec3& to, float duration) {
    TweenHandle h = Start(Kind::LocalPosition, t.Owner(), t.Owner(), duration);
    _records[h._index].to = Vec4(to, 0);
    return h;
}
TweenHandle TweenService::Rotate(Transform& t, const Quat& to, float duration) {
    TweenHandle h = Start(Kind::Rotation, t.Owner(), t.Owner(), duration);
    _records[h._index].to = FromQuat(to);
    return h;
}
TweenHandle TweenService::RotateLocal(Transform& t, const Quat& to, float duration) {
    TweenHandle h = Start(Kind::LocalRotation, t.Owner(), t.Owner(), duration);
    _records[h._index].to = FromQuat(to);
    return h;
}
TweenHandle TweenService::Scale(Transform& t, const Vec3& to, float duration) {
    TweenHandle h = Start(Kind::LocalScale, t.Owner(), t.Owner(), duration);
    _records[h._index].to = Vec4(to, 0);
    return h;
}
TweenHandle TweenService::MoveAnchored(RectTransform& rect, Vec2 to, float duration) {
    // The component is the target and its GameObject the owner, so Kill matches either one.
    TweenHandle h = Start(Kind::AnchoredPosition, &rect, rect.Owner(), duration);
    _records[h._index].to = Vec4(to, 0, 0);
    return h;
}
TweenHandle TweenService::MoveScreen(RectTransform& rect, Vec2 screenTo, float duration) {
    TweenHandle h = Start(Kind::ScreenPosition, &rect, rect.Owner(), duration);
    _records[h._index].to = Vec4(screenTo, 0, 0);
    return h;
}
TweenHandle TweenService::ColorTo(Graphic& graphic, const Color& to, float duration) {
    TweenHandle h = Start(Kind::GraphicColor, &graphic, graphic.Owner(), duration);
    _records[h._index].to = FromColor(to);
    return h;
}
TweenHandle TweenService::FadeTo(CanvasGroup& group, float alpha, float duration) {
    TweenHandle h = Start(Kind::GroupAlpha, &group, group.Owner(), duration);
    _records[h._index].to.x = alpha;
    return h;
}

// ---- Stepping ------------------------------------------------------------------------

void TweenService::Capture(Slot s) {
    Record& r = _records[s.index];
    Object* o = r.target.Get();
    auto transform = [o]() -> Transform& { return static_cast<GameObject*>(o)->GetTransform(); };
    switch (r.kind) {
    case Kind::FloatPointer: r.from.x = *r.value; break;
    case Kind::FloatAccessor: {
        // The getter may start tweens (the pool may move) or kill this one:
        // call it from outside the pool.
        std::function<float()> getter = std::move(r.getter);
        const float v = getter ? getter() : 0.0f;
        // Put back only if the tween survived the call, as the slot may by now belong to another
        // tween.
        if (Live(s)) {
            _records[s.index].from.x = v;
            _records[s.index].getter = std::move(getter);
        }
        break;
    }
    case Kind::FloatValue: break;
    case Kind::Position: r.from = Vec4(transform().Position(), 0); break;
    case Kind::LocalPosition: r.from = Vec4(transform().LocalPosition(), 0); break;
    case Kind::Rotation: r.from = FromQuat(transform().Rotation()); break;
    case Kind::LocalRotation: r.from = FromQuat(transform().LocalRotation()); break;
    case Kind::LocalScale: r.from = Vec4(transform().LocalScale(), 0); break;
    case Kind::AnchoredPosition: r.from = Vec4(static_cast<RectTransform*>(o)->AnchoredPosition(), 0, 0); break;
    case Kind::ScreenPosition: r.from = Vec4(static_cast<RectTransform*>(o)->ScreenPosition(), 0, 0); break;
    case Kind::GraphicColor: r.from = FromColor(static_cast<Graphic*>(o)->GetColor()); break;
    case Kind::GroupAlpha: r.from.x = static_cast<CanvasGroup*>(o)->Alpha(); break;
    }
}

void TweenService::Apply(Slot s, float e, bool end) {
    Record& r = _records[s.index];
    Object* o = r.target.Get();
    // The end writes r.to as given instead of interpolating, which avoids rounding. Before that,
    // 10 to 20 with e at 0.75 gives 17.5, and an e above 1 from a Back curve goes past 20.
    const Vec4 v = end ? r.to : r.from + (r.to - r.from) * e;
    auto transform = [o]() -> Transform& { return static_cast<GameObject*>(o)->GetTransform(); };
    // slerp expects unit quaternions, hence the normalizing.
    auto rotation = [&]() { return end ? ToQuat(r.to) : glm::slerp(glm::normalize(ToQuat(r.from)), glm::normalize(ToQuat(r.to)), e); };
    switch (r.kind) {
    case Kind::FloatPointer: *r.value = v.x; break;
    case Kind::FloatAccessor:
    case Kind::FloatValue:
        if (r.setter) {
            // Called from outside the pool (see Capture).
            std::function<void(float)> setter = std::move(r.setter);
            setter(v.x);
            if (Live(s)) _records[s.index].setter = std::move(setter);
        }
        break;
    case Kind::Position: transform().SetPosition(Vec3(v)); break;
    case Kind::LocalPosition: transform().SetLocalPosition(Vec3(v)); break;
    case Kind::Rotation: transform().SetRotation(rotation()); break;
    case Kind::LocalRotation: transform().SetLocalRotation(rotation()); break;
    case Kind::LocalScale: transform().SetLocalScale(Vec3(v)); break;
    case Kind::AnchoredPosition: static_cast<RectTransform*>(o)->SetAnchoredPosition(Vec2(v)); break;
    case Kind::ScreenPosition: static_cast<RectTransform*>(o)->SetScreenPosition(Vec2(v)); break;
    case Kind::GraphicColor: static_cast<Graphic*>(o)->SetColor(ToColor(v)); break;
    case Kind::GroupAlpha: static_cast<CanvasGroup*>(o)->SetAlpha(v.x); break;
    }
}

void TweenService::Advance(Slot s, float dt) {
    {
        Record& r = _records[s.index];
        if (!TargetAlive(r)) {
            Release(s.index);
            return;
        }
        r.elapsed += dt;
        // The slack absorbs float rounding: three steps of 0.1f sum to slightly less than 0.3f, so
        // a delay of 0.3 would otherwise last a fourth step.
        if (r.elapsed + kTimeSlack < r.delay) return;
        if (!r.begun) {
            r.begun = true;
            if (!r.hasFrom) Capture(s);
            if (!Live(s)) return;
        }
    }
    // Fetched again because a getter run by Capture may have started tweens and moved the pool.
    Record& r = _records[s.index];
    // Time past the delay counts towards the run: delay 0.1 and duration 0.5 at elapsed 0.35 give
    // a run of 0.25, progress 0.5, and 0.75 on OutQuad.
    const double run = r.elapsed - r.delay;
    // A duration of 0 ends here, so the division below is not reached with it.
    const bool end = run + kTimeSlack >= r.duration;
    const float eased = end ? 1.0f : Ease(r.easing, static_cast<float>(run / r.duration));
    Apply(s, eased, end);
    // A setter may have killed the tween during Apply. Finish finds the end already reached, so it
    // does not write the value a second time.
    if (end && Live(s)) Finish(s, true);
}

// Ends a live tween. With `complete` the end value is set (unless the tween
// is already there) and the callback runs, after the slot is free.
void TweenService::Finish(Slot s, bool complete) {
    Record& r = _records[s.index];
    // False for a kill at, say, 0.2 of 0.5 seconds, where completing still has to write the end
    // value.
    const bool reachedEnd = r.begun && r.elapsed - r.delay + kTimeSlack >= r.duration;
    if (complete && !reachedEnd) {
        // With the target gone there is nothing to write, and the callback does not run either.
        if (!TargetAlive(r)) {
            Release(s.index);
            return;
        }
        if (!r.begun) {
            r.begun = true;
            if (!r.hasFrom) Capture(s);
            if (!Live(s)) return;
        }
        Apply(s, 1.0f, true);
        if (!Live(s)) return;
    }
    // Moved out before Release clears it and called last, so it may start a tween in the freed
    // slot.
    std::function<void()> callback;
    if (complete) callback = std::move(_records[s.index].onComplete);
    Release(s.index);
    if (callback) callback();
}

void TweenService::Tween(float dt) {
    // Tweens started during this step sit past `count`: they begin next step.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because callbacks may append to the list and move its storage.
        const Slot s = _active[i];
        if (!Live(s)) continue;
        Advance(s, dt);
    }
    // Compaction keeps the start order, which decides who writes last when several tweens share a
    // value.
    std::size_t w = 0;
    for (std::size_t i = 0; i < _active.size(); ++i)
        if (Live(_active[i])) _active[w++] = _active[i];
    _active.resize(w);
}

std::size_t TweenService::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const Ref<Object> key(const_cast<Object*>(target));
    std::size_t killed = 0;
    // Fixed beforehand, so tweens started by completion callbacks are not killed as well.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot s = _active[i];
        if (!Live(s)) continue;
        const Record& r = _records[s.index];
        if (!(r.target == key) && !(r.owner == key)) continue;
        ++killed;
        Finish(s, complete);
    }
    return killed;
}

} // namespace arena
