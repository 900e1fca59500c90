#pragma once
// A free-flying camera for watching a match: the movement axes ("Horizontal",
// "Vertical") fly it, "Jump" lifts it, the look delta turns it.
#include "platform/core/Component.h"

class SpectatorCamera : public arena::Component {
public:
    static constexpr float kSpeed = 14;       // metres per second
    static constexpr float kTurn = 0.15f;     // degrees per pixel of look
    SpectatorCamera();
    void OnCreated() override;
    void OnFrame() override;

private:
    float _yaw = 0, _pitch = 0;
};
