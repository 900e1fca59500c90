#pragma once
// Short calls on the current engine's TweenService:
//   Tweens::MoveAnchored(*button, restingPoint, 0.15f);
// Without a TweenService in the engine the value jumps to its end at once,
// no callback runs and the handle comes back empty.
#include "platform/tween/TweenService.h"

namespace arena::Tweens {

TweenService* Service();

TweenHandle Float(float& value, float to, float duration, Object* owner = nullptr);
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate, Object* owner = nullptr);
TweenHandle Move(Transform& t, const Vec3& to, float duration);
TweenHandle MoveLocal(Transform& t, const Vec3& to, float duration);
TweenHandle Rotate(Transform& t, const Quat& to, float duration);
TweenHandle RotateLocal(Transform& t, const Quat& to, float duration);
TweenHandle Scale(Transform& t, const Vec3& to, float duration);
TweenHandle MoveAnchored(RectTransform& rect, Vec2 to, float duration);
TweenHandle MoveScreen(RectTransform& rect, Vec2 screenTo, float duration);
TweenHandle ColorTo(Graphic& graphic, const Color& to, float duration);
TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration);
std::size_t Kill(const Object* target, bool complete = false);

} // namespace arena::Tweens
