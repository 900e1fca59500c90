/*
 * Turns the touch point shared by PlayerJoystick into a knob offset from m_StartPos, once per
 * frame. The same offset feeds the virtual axes and places the knob, so the two agree.
 */
#include "player/Joystick.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerJoystick.h"

void Joystick::OnCreated() {
    // Evaluated once here: a later change to axesToUse does not alter which axes are written.
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    if (m_UseX) m_HorizontalVirtualAxis = arena::Input::Axis(horizontalAxisName);
    if (m_UseY) m_VerticalVirtualAxis = arena::Input::Axis(verticalAxisName);
    _myRect = arena::RectTransform::Of(Owner());
}

void Joystick::ResetAxis() {
    if (m_UseX) arena::Input::SetAxis(m_HorizontalVirtualAxis, 0);
    if (m_UseY) arena::Input::SetAxis(m_VerticalVirtualAxis, 0);
}

void Joystick::UpdateVirtualAxes(arena::Vec3 position) {
    // MovementRange must not be zero, since it is the divisor.
    const arena::Vec3 delta = (position - m_StartPos) / static_cast<float>(MovementRange);
    if (m_UseX) arena::Input::SetAxis(m_HorizontalVirtualAxis, delta.x);
    if (m_UseY) arena::Input::SetAxis(m_VerticalVirtualAxis, delta.y);
}

void Joystick::OnFrame() {
    const bool tracking = FollowTouch();
    if (arena::RectTransform* rect = _myRect.Get()) rect->SetScreenPosition(arena::Vec2(tracking ? m_StartPos + _stickPosition : m_StartPos));
}

bool Joystick::FollowTouch() {
    const PlayerJoystick* stick = PlayerJoystick::Instance();
    if (!stick || !stick->IsActive()) {
        // The start position gives a zero delta, so releasing the stick zeroes the axes in use.
        UpdateVirtualAxes(m_StartPos);
        return false;
    }
    const arena::Vec2 touch = stick->CurrentTouchPoint();
    _stickPosition = arena::Vec3(0);
    if (m_UseX) _stickPosition.x = std::trunc(touch.x - m_StartPos.x);
    if (m_UseY) _stickPosition.y = std::trunc(touch.y - m_StartPos.y);
    const float range = static_cast<float>(MovementRange);
    // Limits the knob to a circle, keeping its direction: with a range of 100, (300, 400) has
    // length 500 and becomes (60, 80), giving axes of 0.6 and 0.8.
    if (glm::length(_stickPosition) > range) _stickPosition = glm::normalize(_stickPosition) * range;
    UpdateVirtualAxes(m_StartPos + _stickPosition);
    arena::Log::Debug("stick: knob ({:.0f}, {:.0f}) px from its start", _stickPosition.x, _stickPosition.y);
    return true;
}
