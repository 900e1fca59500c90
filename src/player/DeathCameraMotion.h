#pragma once
// The death camera motion: while the camera's Animator plays (the player
// enables it when dying), the camera sinks toward the floor and rolls to the
// side along the state's normalised time. Disabled animator: nothing moves.
#include "platform/core/Component.h"

namespace arena {
class Animator;
}

class DeathCameraMotion : public arena::Component {
public:
    // Metres the camera sinks and degrees it rolls by the end of the motion.
    static constexpr float kSink = 1.3f;
    static constexpr float kRoll = 70;

    DeathCameraMotion() { UseHooks(arena::Hook::Frame); }
    void OnCreated() override;
    void OnFrame() override;

private:
    arena::Animator* _animator = nullptr; // on this object
};
