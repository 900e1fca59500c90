/*
 * Passes each finger's events from press to release on to the area's controls. A press claims a
 * slot in _touches, drags and releases are matched to it by pointer id, and an event without a
 * held slot is dropped. Disabling the area releases the slots still held.
 */
#include "player/TouchArea.h"

#include "platform/input/InputSystem.h"
#include "player/PlayerJoystick.h"

void TouchArea::AddControl(arena::Component& owner, ITouchControl& control) {
    if (_controlCount == kMaxControls) return;
    _controls[_controlCount++] = {arena::Ref<arena::Component>(&owner), &control};
}

template <typename F> void TouchArea::Each(F f) {
    // The owner is tested before the raw control pointer is used, since that pointer dangles once
    // its owner is gone.
    for (int i = 0; i < _controlCount; ++i)
        if (_controls[i].owner.Get()) f(*_controls[i].control);
}

TouchArea::Touch* TouchArea::Find(int pointerId) {
    // A released slot keeps its old pointer id, so held must be tested too.
    for (Touch& t : _touches)
        if (t.held && t.last.pointerId == pointerId) return &t;
    return nullptr;
}

void TouchArea::OnPointerDown(const arena::PointerEventData& data) {
    if (data.pointerId == arena::InputSystem::kMousePointer) {
        if (PlayerJoystick::TakesNewTouches())
            if (arena::InputSystem* input = arena::InputSystem::Current()) input->SetMouseCaptured(true);
        return;
    }
    Touch* t = Find(data.pointerId);
    // A repeated press of a held id reuses its slot; otherwise the first free one is taken. With
    // all ten held, the finger is ignored.
    for (Touch& free : _touches)
        if (!t && !free.held) t = &free;
    if (!t) return;
    t->held = true;
    t->last = data;
    t->last.pressTarget = nullptr; // valid during the call only
    t->last.system = nullptr;
    Each([&](ITouchControl& c) { c.OnTouchDown(data); });
}

void TouchArea::OnDrag(const arena::PointerEventData& data) {
    Touch* t = Find(data.pointerId);
    if (!t) return; // the mouse, or a touch this area already ended
    t->last.position = data.position;
    t->last.delta = data.delta;
    Each([&](ITouchControl& c) { c.OnTouchContinue(data); });
}

void TouchArea::OnPointerUp(const arena::PointerEventData& data) {
    Touch* t = Find(data.pointerId);
    if (!t) return;
    // Cleared before the controls run, so an OnDisabled they cause does not end this touch twice.
    t->held = false;
    Each([&](ITouchControl& c) { c.OnTouchUp(data); });
}

void TouchArea::OnDisabled() {
    for (Touch& t : _touches) {
        if (!t.held) continue;
        t.held = false;
        // The release is made up from the last known position, with no movement.
        arena::PointerEventData up = t.last;
        up.delta = arena::Vec2(0);
        Each([&](ITouchControl& c) { c.OnTouchUp(up); });
    }
}
