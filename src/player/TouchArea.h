#pragma once
// A screen area of the touch controls: a widget that takes the pointer-down,
// drag and pointer-up events of the fingers that land on it and hands them
// to its controls (the movement stick, the look area, or both for a button
// that should also look, like the attack button) through ITouchControl.
//
// The desktop mouse is no finger here: a left press on an area (the game
// view under the HUD's buttons) captures the mouse for mouse look instead,
// when the controls take new touches (PlayerJoystick::TakesNewTouches).
//
// An area that goes inactive or is destroyed while fingers are on it (the
// HUD hidden mid-touch) ends them on its controls as touch-ups, since the
// event system no longer tells it: no stick stays pushed, no look stays held.
//
// Limitations: at most kMaxControls controls and kMaxTouches fingers at once
// per area; a control is held weakly, one destroyed meanwhile is skipped.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

// The three operations the scene binds to an area's pointer events.
class ITouchControl {
public:
    virtual ~ITouchControl() = default;
    virtual void OnTouchDown(const arena::PointerEventData& eventData) = 0;
    virtual void OnTouchContinue(const arena::PointerEventData& eventData) = 0;
    virtual void OnTouchUp(const arena::PointerEventData& eventData) = 0;
};

class TouchArea final : public arena::Component,
                        public arena::IPointerDownHandler,
                        public arena::IDragHandler,
                        public arena::IPointerUpHandler {
public:
    static constexpr int kMaxControls = 2;
    static constexpr int kMaxTouches = 10;

    // Scene data: `owner` is the component that implements `control`.
    void AddControl(arena::Component& owner, ITouchControl& control);

    void OnPointerDown(const arena::PointerEventData& data) override;
    void OnDrag(const arena::PointerEventData& data) override;
    void OnPointerUp(const arena::PointerEventData& data) override;
    void OnDisabled() override;

private:
    struct Control {
        arena::Ref<arena::Component> owner;
        ITouchControl* control = nullptr;
    };
    struct Touch {
        bool held = false;
        arena::PointerEventData last;
    };
    template <typename F> void Each(F f);
    Touch* Find(int pointerId);

    Control _controls[kMaxControls];
    int _controlCount = 0;
    Touch _touches[kMaxTouches];
};
