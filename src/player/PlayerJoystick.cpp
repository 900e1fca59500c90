/*
 * Tracks one finger by its pointer id and hands its position to the knob's Joystick. OnTouchDown
 * places the stick and takes over the id, OnTouchContinue passes on only that finger's drags, and
 * OnTouchUp hides the stick and clears the axes. _isActive tells whether _pointerId means
 * anything.
 */
#include "player/PlayerJoystick.h"

#include "match/Interface.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/Joystick.h"

void PlayerJoystick::Configure(arena::GameObject* zoneRoot, arena::GameObject* joystickRoot, Joystick* handle) {
    _zoneRoot = zoneRoot;
    _joystickRoot = joystickRoot;
    _myHandle = handle;
    _zoneTransform = zoneRoot ? arena::RectTransform::Of(zoneRoot) : nullptr;
}

void PlayerJoystick::OnCreated() { Singleton<PlayerJoystick>::OnCreated(); }

// The stick stays hidden until the first touch lands.
void PlayerJoystick::OnFirstFrame() {
    if (arena::GameObject* root = _joystickRoot.Get()) root->SetActive(false);
}

bool PlayerJoystick::TakesNewTouches() {
    const PlayerJoystick* stick = Instance();
    return stick && stick->Interactive && Interface::GameStatus() != StatusOfGame::RoundEnd;
}

void PlayerJoystick::OnTouchDown(const arena::PointerEventData& eventData) {
    if (!Interactive || Interface::GameStatus() == StatusOfGame::RoundEnd) return;
    arena::RectTransform* zone = _zoneTransform.Get();
    Joystick* handle = _myHandle.Get();
    // The zone moves first, because the handle's start position is read back from it.
    if (zone) zone->SetScreenPosition(eventData.position);
    if (handle && zone) handle->SetStartPosition(zone->ScreenPosition());
    _currentTouchPoint = eventData.position;
    _isActive = true;
    // The newest finger wins: if finger 1 lands while 0 is tracked, finger 0's later drags and
    // lift are ignored. The id must be set before the OnTouchContinue call below, which would
    // otherwise reject this event.
    _pointerId = eventData.pointerId;
    if (arena::GameObject* root = _joystickRoot.Get()) root->SetActive(true);
    OnTouchContinue(eventData);
}

void PlayerJoystick::OnTouchContinue(const arena::PointerEventData& eventData) {
    if (_isActive && eventData.pointerId != _pointerId) return;
    _currentTouchPoint = eventData.position;
    // The axes take the drag now, not in the knob's own step later this frame.
    if (_isActive)
        if (Joystick* handle = _myHandle.Get()) handle->FollowTouch();
}

// Interactive is not tested, so a finger held through a death can still let go.
void PlayerJoystick::OnTouchUp(const arena::PointerEventData& eventData) {
    if (_isActive && eventData.pointerId != _pointerId) return;
    _isActive = false;
    if (arena::GameObject* root = _joystickRoot.Get()) {
        root->SetActive(false);
        const auto& children = root->GetTransform().Children();
        // Centres the knob for the next time the stick is shown.
        if (!children.empty())
            if (arena::RectTransform* knob = arena::RectTransform::Of(children.front()->Owner())) knob->SetLocalPosition(arena::Vec2(0));
    }
    if (Joystick* handle = _myHandle.Get()) handle->ResetAxis();
}
