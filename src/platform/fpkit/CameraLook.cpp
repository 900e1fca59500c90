/*
 * Applies the character's look input after each frame, yaw to the body and pitch to the camera
 * node. No angle is stored here: both transforms are read, changed and written back.
 */
#include "platform/fpkit/CameraLook.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/fpkit/CharacterBehaviour.h"

namespace arena::fpkit {

CameraLook::CameraLook() { UseHooks(Hook::AfterFrame); }

void CameraLook::Configure(CharacterBehaviour* character, GameObject* cameraNode, float pitchLimit) {
    _character = character;
    _camera = cameraNode;
    _pitchLimit = std::clamp(pitchLimit, 0.0f, 89.0f);
}

void CameraLook::OnAfterFrame() {
    const CharacterBehaviour* character = _character.Get();
    if (!character || !character->IsCursorLocked()) return;
    const Vec2 look = character->GetInputLook();
    if (look.x == 0 && look.y == 0) return;
    Transform& body = GetTransform();
    // Multiplying on the left turns about the world's up axis, even if the body is tilted.
    body.SetRotation(AngleAxis(look.x, kUp) * body.Rotation());
    if (GameObject* camera = _camera.Get()) {
        Transform& t = camera->GetTransform();
        Vec3 angles = t.LocalEulerAngles();
        // Brings the angle to a signed range before clamping: 350 becomes -10, and a look.y of 5
        // then gives -15, further up.
        float pitch = angles.x > 180 ? angles.x - 360 : angles.x; // +x tilts down
        pitch = std::clamp(pitch - look.y, -_pitchLimit, _pitchLimit);
        t.SetLocalEulerAngles({pitch, angles.y, angles.z});
    }
}

} // namespace arena::fpkit
