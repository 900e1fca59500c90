#pragma once
// The movement stick's knob: every frame while the stick is shown it follows
// the tracked finger, at most MovementRange screen pixels from its start
// (the base's centre), and writes its offset / MovementRange to the virtual
// axes "Horizontal" and "Vertical" (so the pair never has a length above 1).
// The offset is truncated toward zero to whole pixels first: a finger 0.7
// pixels right of the start gives 0.
//
// It lives under the stick's visible root, so it runs only while a touch is
// tracked; PlayerJoystick resets the axes (ResetAxis) when the touch ends.
// PlayerJoystick also updates the axes (FollowTouch) at each event of the
// tracked finger, so the frame after a drag moves the player whatever the
// order of the frame's hooks (the knob, enabled at the touch-down, would
// otherwise run after the first-person controller has read the axes); the
// knob itself is placed once a frame.
//
// Limitations: the axes are registered by name when the knob is first
// active; the unused `_minLimit` / `_maxLimit` are kept as authored data.
#include <string>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/input/Input.h"

namespace arena {
class RectTransform;
}

class Joystick : public arena::Component {
public:
    enum class AxisOption : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    Joystick() { UseHooks(arena::Hook::Frame); }

    // Authored: the knob's largest distance from its start, screen pixels, 1 or more.
    int MovementRange = 100;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = std::string(arena::Input::kHorizontal);
    std::string verticalAxisName = std::string(arena::Input::kVertical);

    // The knob's resting position (the base's centre), screen pixels.
    void SetStartPosition(arena::Vec2 screen) { m_StartPos = arena::Vec3(screen, 0); }
    arena::Vec3 StartPosition() const { return m_StartPos; }
    // The knob's current offset from the start, whole pixels.
    arena::Vec3 StickPosition() const { return _stickPosition; }
    // Both axes to 0.
    void ResetAxis();
    // The axes follow the tracked finger (0 when none is tracked); true while
    // one is. The per-frame step then puts the knob where the axes say.
    bool FollowTouch();

    void OnCreated() override;
    void OnFrame() override;

private:
    void UpdateVirtualAxes(arena::Vec3 position);

    arena::Vec3 _minLimit{-1, -1, 0};
    arena::Vec3 _maxLimit{1, 1, 0};
    arena::Vec3 m_StartPos{0, 0, 0};
    bool m_UseX = false;
    bool m_UseY = false;
    arena::AxisId m_HorizontalVirtualAxis;
    arena::AxisId m_VerticalVirtualAxis;
    arena::Vec3 _stickPosition{0, 0, 0};
    arena::Ref<arena::RectTransform> _myRect;
};
