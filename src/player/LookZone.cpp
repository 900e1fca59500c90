#include "player/LookZone.h"

#include "match/Interface.h"
#include "player/PlayerJoystick.h"

void LookZone::OnTouchDown(const arena::PointerEventData& eventData) {
    const PlayerJoystick* joystick = PlayerJoystick::Instance();
    if (!joystick || !joystick->Interactive || Interface::GameStatus() == StatusOfGame::RoundEnd) return;
    _isActive = true;
    _currentTouchDelta = eventData.delta;
    _currentTouchPosition = eventData.position;
    OnTouchContinue(eventData);
}

void LookZone::OnTouchContinue(const arena::PointerEventData& eventData) {
    if (!_isActive) return;
    _currentTouchDelta = eventData.delta;
    _currentTouchPosition = eventData.position;
}

void LookZone::OnTouchUp(const arena::PointerEventData&) {
    _isActive = false;
    _currentTouchDelta = arena::Vec2(0);
}

void LookZone::OnAfterFrame() {
    if (_isActive) _currentTouchDelta = arena::Vec2(0);
}
