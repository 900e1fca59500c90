/*
 * Tracks one finger on the look area by its pointer id and gathers its movement for the current
 * frame, with the mouse as the source while no finger is tracked. Touch events add to the delta,
 * readers take it during the frame, and OnAfterFrame clears it.
 */
#include "player/LookZone.h"

#include "match/Interface.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerJoystick.h"

void LookZone::Configure(arena::GameObject* area) { _area = area ? arena::RectTransform::Of(area) : nullptr; }

bool LookZone::MouseHeld() const { return arena::Input::LookHeld(); }

bool LookZone::IsActive() const { return _isActive || MouseHeld(); }

arena::Vec2 LookZone::CurrentTouchDelta() const {
    if (_isActive) return _currentTouchDelta;
    return MouseHeld() ? arena::Input::LookDelta() : arena::Vec2(0);
}

arena::Vec2 LookZone::CurrentTouchPosition() const {
    // The mouse has no finger position to report, so the area's centre stands in for it.
    if (_isActive || !MouseHeld()) return _currentTouchPosition;
    const arena::RectTransform* area = _area.Get();
    return area ? area->ScreenRect().Center() : _currentTouchPosition;
}

void LookZone::OnTouchDown(const arena::PointerEventData& eventData) {
    if (!PlayerJoystick::TakesNewTouches()) return;
    _isActive = true;
    // The id is stored before OnTouchContinue is called, which drops events of other pointers; a
    // second finger going down therefore takes over the tracking.
    _pointerId = eventData.pointerId;
    _currentTouchDelta = arena::Vec2(0);
    _currentTouchPosition = eventData.position;
    OnTouchContinue(eventData);
}

void LookZone::OnTouchContinue(const arena::PointerEventData& eventData) {
    if (!_isActive || eventData.pointerId != _pointerId) return;
    // Deltas add up because a frame can bring several events: moves of 3 and 5 pixels give 8.
    _currentTouchDelta += eventData.delta;
    _currentTouchPosition = eventData.position;
}

void LookZone::OnTouchUp(const arena::PointerEventData& eventData) {
    if (_isActive && eventData.pointerId != _pointerId) return;
    _isActive = false;
    _currentTouchDelta = arena::Vec2(0);
}

void LookZone::OnFrame() {
    if (PlayerJoystick::TakesNewTouches()) return;
    arena::InputSystem* input = arena::InputSystem::Current();
    if (input && input->MouseCaptured()) input->SetMouseCaptured(false);
}

void LookZone::OnAfterFrame() {
    // A finger at rest may send no event, and without this its last movement would keep turning
    // the view.
    if (_isActive) _currentTouchDelta = arena::Vec2(0);
}
