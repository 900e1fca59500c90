/*
 * Turns and moves its own object once per frame from the player's input. Yaw and pitch are kept as
 * running angles, seeded from the starting orientation, so the first frame does not jerk the view.
 */
#include "content/SpectatorCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

SpectatorCamera::SpectatorCamera() { UseHooks(arena::Hook::Frame); }

void SpectatorCamera::OnCreated() {
    const arena::Vec3 e = GetTransform().EulerAngles();
    _yaw = e.y;
    // Angles above 180 become negative so that the pitch clamp works: 350 turns into -10, not a
    // value cut to 89.
    _pitch = e.x > 180 ? e.x - 360 : e.x;
}

void SpectatorCamera::OnFrame() {
    static const arena::AxisId horizontal = arena::Input::Axis("Horizontal");
    static const arena::AxisId vertical = arena::Input::Axis("Vertical");
    static const arena::ButtonId jump = arena::Input::Button("Jump");
    const float dt = arena::Time::DeltaTime();
    const arena::Vec2 look = arena::Input::LookDelta();
    _yaw += look.x * kTurn;
    // Stopping one degree short of vertical keeps the view from tipping over backwards.
    _pitch = std::clamp(_pitch - look.y * kTurn, -89.0f, 89.0f);
    GetTransform().SetEulerAngles({_pitch, _yaw, 0});
    const arena::Vec3 move = GetTransform().Forward() * arena::Input::GetAxis(vertical) +
                             GetTransform().Right() * arena::Input::GetAxis(horizontal) +
                             arena::kUp * (arena::Input::GetButton(jump) ? 1.0f : 0.0f);
    GetTransform().Translate(move * (kSpeed * dt));
}
