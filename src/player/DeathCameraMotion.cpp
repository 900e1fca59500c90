/*
 * Sink and roll are recomputed from the animator's progress each frame rather than accumulated.
 */
#include "player/DeathCameraMotion.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

void DeathCameraMotion::OnCreated() { _animator = GetComponent<arena::Animator>(); }

void DeathCameraMotion::OnFrame() {
    if (!_animator || !_animator->IsActiveAndEnabled()) return;
    const float t = std::clamp(static_cast<float>(_animator->GetCurrentStateInfo(0).normalizedTime), 0.0f, 1.0f);
    // Halfway, t = 0.5 gives k = 0.75: 0.975 m down and 52.5 degrees of roll.
    const float k = 1 - (1 - t) * (1 - t); // eases out
    GetTransform().SetLocalPosition({0, -kSink * k, 0});
    const arena::Vec3 angles = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({angles.x, angles.y, kRoll * k});
}
