#pragma once
// The look area: while a finger is held on it, it reports the finger's
// movement this frame (CurrentTouchDelta, screen pixels) and its position
// (CurrentTouchPosition); the first-person controller turns the delta into
// camera rotation and the attack button follows the position.
//
// New touches are refused while the controls are not interactive or the
// round is over (PlayerJoystick::TakesNewTouches); a held touch is always
// released. One finger looks: the last one to land; drags and lifts of
// another finger are ignored while one is held. Several drag events in one
// frame add up; the delta is cleared after every frame, so a finger held
// still gives no movement.
//
// The desktop mouse is a held finger too: while the platform reports
// Input::LookHeld (the mouse captured), IsActive is true, CurrentTouchDelta
// is the mouse's Input::LookDelta of this frame and CurrentTouchPosition the
// centre of the look area. A real touch on the area takes precedence. When
// the controls stop taking touches (death, end of round) the mouse capture is
// released, so the cursor is free for the windows that open then.
//
// Scene: the look area carries a TouchArea bound to this component; `area`
// is that widget. Built by Content::BuildTouchControls. A HUD button on top
// of the area whose finger should look too (the attack button, which follows
// CurrentTouchPosition while IsActive) carries a TouchArea bound to this
// component and to the button's own ITouchControl.
#include "match/Singleton.h"
#include "platform/base/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "player/TouchArea.h"

namespace arena {
class RectTransform;
}

class LookZone : public Singleton<LookZone>, public ITouchControl {
public:
    LookZone() { UseHooks(arena::Hook::Frame | arena::Hook::AfterFrame); }

    // Scene data: the look area's widget (its centre stands in for the mouse's position).
    void Configure(arena::GameObject* area);

    bool IsActive() const;
    arena::Vec2 CurrentTouchDelta() const;
    arena::Vec2 CurrentTouchPosition() const;

    void OnTouchDown(const arena::PointerEventData& eventData) override;
    void OnTouchContinue(const arena::PointerEventData& eventData) override;
    void OnTouchUp(const arena::PointerEventData& eventData) override;

    void OnFrame() override;
    void OnAfterFrame() override;

private:
    bool MouseHeld() const;

    bool _isActive = false;
    arena::Vec2 _currentTouchDelta{0, 0};
    arena::Vec2 _currentTouchPosition{0, 0};
    int _pointerId = 0;
    arena::Ref<arena::RectTransform> _area;
};
