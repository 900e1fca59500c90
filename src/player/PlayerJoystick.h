#pragma once
// The on-screen movement stick: a floating stick shown where a finger lands
// in its area, following that finger. Its knob (Joystick) turns the finger's
// offset into the virtual axes "Horizontal" and "Vertical".
//
// `Interactive` gates new touches on the stick and on the look area: false
// at the player's death and at the end of a round, true at the player's
// respawn and when a round starts. Neither area takes a new touch while the
// round is over either. A touch already tracked is always released.
//
// One finger steers the stick: the last one to land on it. Drags and lifts
// of another finger on the area are ignored while one is tracked.
//
// Scene: the stick's area carries a TouchArea bound to this component;
// `zoneRoot` is the base's placement, moved to where the finger lands;
// `joystickRoot` (under it) is the visible stick, whose first child is the
// knob with its Joystick. Built by Content::BuildTouchControls.
//
// Positions are screen pixels, origin bottom-left (the pointer events').
#include "match/Singleton.h"
#include "platform/base/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "player/TouchArea.h"

namespace arena {
class RectTransform;
}
class Joystick;

class PlayerJoystick : public Singleton<PlayerJoystick>, public ITouchControl {
public:
    bool Interactive = false;

    // Scene data.
    void Configure(arena::GameObject* zoneRoot, arena::GameObject* joystickRoot, Joystick* handle);

    // A touch is being tracked (the stick is shown).
    bool IsActive() const { return _isActive; }
    arena::Vec2 CurrentTouchPoint() const { return _currentTouchPoint; }

    // Interactive and the round not over: what both areas ask of a new touch
    // (false when there is no stick).
    static bool TakesNewTouches();

    void OnTouchDown(const arena::PointerEventData& eventData) override;
    void OnTouchContinue(const arena::PointerEventData& eventData) override;
    void OnTouchUp(const arena::PointerEventData& eventData) override;

    void OnCreated() override;
    void OnFirstFrame() override;

private:
    arena::Ref<arena::GameObject> _joystickRoot;
    arena::Ref<arena::GameObject> _zoneRoot;
    arena::Vec2 _currentTouchPoint{0, 0};
    arena::Ref<arena::RectTransform> _zoneTransform;
    arena::Ref<Joystick> _myHandle;
    bool _isActive = false;
    int _pointerId = 0;
};
