#pragma once
// The touch area that turns the view. The touch controls write its state;
// the player character and the game window's attack button read it.
#include "match/Singleton.h"
#include "platform/base/Math.h"

class LookZone : public Singleton<LookZone> {
public:
    // A finger (or the captured mouse) is on the look area.
    bool IsActive() const { return Active; }
    // Screen pixels the finger moved this frame (+X right, +Y up).
    arena::Vec2 CurrentTouchDelta() const { return TouchDelta; }
    // Where the finger is, in screen pixels.
    arena::Vec2 CurrentTouchPosition() const { return TouchPosition; }

    // Written by the touch controls.
    bool Active = false;
    arena::Vec2 TouchDelta{0};
    arena::Vec2 TouchPosition{0};
};
