#pragma once
// Turns the first-person view by the character's look input after every
// frame, while the character's cursor is locked: yaw (x, degrees) turns the
// body (this component's object) about the world up axis, pitch (y, degrees,
// up positive) tilts the camera node about its local x axis, clamped to
// [-pitchLimit, pitchLimit]. The camera's current tilt is read back each
// frame, so code that resets the camera (a respawn) is respected.
//
// Hooks: Hook::AfterFrame. Limitations: no smoothing and no roll.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class GameObject;
namespace fpkit {

class CharacterBehaviour;

class CameraLook : public Component {
public:
    CameraLook();
    // pitchLimit in degrees, 0..89.
    void Configure(CharacterBehaviour* character, GameObject* cameraNode, float pitchLimit = 80);
    void OnAfterFrame() override;

private:
    Ref<CharacterBehaviour> _character;
    Ref<GameObject> _camera;
    float _pitchLimit = 80;
};

} // namespace fpkit
} // namespace arena
