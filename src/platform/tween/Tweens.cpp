/*
 * Forwards calls to the current engine's TweenService, looked up anew every time so that no
 * pointer is kept across engines. When there is none, the functions that start a tween write the
 * end value straight away, through the same setters a tween uses for its last step, so the target
 * ends in the same state. The empty handle they return accepts SetEase, OnComplete and the other
 * chained calls and ignores them.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace arena::Tweens {

// Null both without a current engine and when GetSystem finds no service, so callers need only one
// test.
TweenService* Service() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<TweenService>() : nullptr;
}

TweenHandle Float(float& value, float to, float duration, Object* owner) {
    if (TweenService* s = Service()) return s->Float(value, to, duration, owner);
    value = to;
    return {};
}
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate, Object* owner) {
    if (TweenService* s = Service()) return s->Value(from, to, duration, std::move(onUpdate), owner);
    // One call with the end value stands in for the whole run, and from is not used.
    if (onUpdate) onUpdate(to);
    return {};
}
TweenHandle Move(Transform& t, const Vec3& to, float duration) {
    if (TweenService* s = Service()) return s->Move(t, to, duration);
    t.SetPosition(to);
    return {};
}
TweenHandle MoveLocal(Transform& t, const Vec3& to, float duration) {
    if (TweenService* s = Service()) return s->MoveLocal(t, to, duration);
    t.SetLocalPosition(to);
    return {};
}
TweenHandle Rotate(Transform& t, const Quat& to, float duration) {
    if (TweenService* s = Service()) return s->Rotate(t, to, duration);
    t.SetRotation(to);
    return {};
}
TweenHandle RotateLocal(Transform& t, const Quat& to, float duration) {
    if (TweenService* s = Service()) return s->RotateLocal(t, to, duration);
    t.SetLocalRotation(to);
    return {};
}
TweenHandle Scale(Transform& t, const Vec3& to, float duration) {
    if (TweenService* s = Service()) return s->Scale(t, to, duration);
    t.SetLocalScale(to);
    return {};
}
TweenHandle MoveAnchored(RectTransform& rect, Vec2 to, float duration) {
    if (TweenService* s = Service()) return s->MoveAnchored(rect, to, duration);
    rect.SetAnchoredPosition(to);
    return {};
}
TweenHandle MoveScreen(RectTransform& rect, Vec2 screenTo, float duration) {
    if (TweenService* s = Service()) return s->MoveScreen(rect, screenTo, duration);
    rect.SetScreenPosition(screenTo);
    return {};
}
TweenHandle ColorTo(Graphic& graphic, const Color& to, float duration) {
    if (TweenService* s = Service()) return s->ColorTo(graphic, to, duration);
    graphic.SetColor(to);
    return {};
}
TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration) {
    if (TweenService* s = Service()) return s->FadeTo(group, alpha, duration);
    group.SetAlpha(alpha);
    return {};
}
// Without a service no tween is running, so the count is 0 and complete has no effect.
std::size_t Kill(const Object* target, bool complete) {
    TweenService* s = Service();
    return s ? s->Kill(target, complete) : 0;
}

} // namespace arena::Tweens
