#pragma once
// The look area: the finger's movement per frame (the look delta) and its
// position while it is held. New touches are refused while the controls are
// not interactive or the round is over; a lift always ends the touch.
#include "match/Singleton.h"
#include "platform/base/Math.h"
#include "platform/ui/PointerEvents.h"

class LookZone : public Singleton<LookZone> {
public:
    LookZone() { UseHooks(arena::Hook::AfterFrame); }
    bool IsActive() const { return _isActive; }
    arena::Vec2 CurrentTouchDelta() const { return _currentTouchDelta; }
    arena::Vec2 CurrentTouchPosition() const { return _currentTouchPosition; }

    void OnTouchDown(const arena::PointerEventData& eventData);
    void OnTouchContinue(const arena::PointerEventData& eventData);
    void OnTouchUp(const arena::PointerEventData& eventData);

    void OnAfterFrame() override;

private:
    bool _isActive = false;
    arena::Vec2 _currentTouchDelta{0};
    arena::Vec2 _currentTouchPosition{0};
};
