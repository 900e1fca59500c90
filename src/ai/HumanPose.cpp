#include "ai/HumanPose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/NameHash.h"
#include "platform/core/GameObject.h"

namespace {
constexpr arena::NameHash kRun = arena::StringToHash("Run");
constexpr arena::NameHash kFly = arena::StringToHash("Fly");
constexpr arena::NameHash kMoveSpeed = arena::StringToHash("MoveSpeed");
constexpr float kRunSwing = 38;   // degrees at full speed
constexpr float kArmRaise = -82;  // degrees: arms forward, holding a weapon
constexpr float kFlyTrail = 18;   // degrees: legs trailing in flight
constexpr float kTwoPi = 6.2831853f;
} // namespace

void HumanPose::Configure(arena::Animator* animator, const std::array<arena::GameObject*, kLimbs>& meshes,
                          const std::array<float, kLimbs>& lengths) {
    _animator = animator;
    for (int i = 0; i < kLimbs; ++i) _meshes[static_cast<std::size_t>(i)] = meshes[static_cast<std::size_t>(i)];
    _lengths = lengths;
    _pitches.fill(NAN);
}

float HumanPose::Swing(Limb limb, bool running, bool flying, float cycle, float moveSpeed) {
    // Flight wins over running: legs get 18 degrees and arms -9, whatever the cycle time.
    if (flying) return limb == LegL || limb == LegR ? kFlyTrail : -kFlyTrail * 0.5f;
    if (!running) return 0;
    // At cycle 0.25 and speed 0.5 the sine is 1, so s is 19 degrees. The lower clamp keeps a slow
    // run visibly swinging, at 7.6 degrees or more at that peak.
    const float s = std::sin(cycle * kTwoPi) * kRunSwing * std::clamp(moveSpeed, 0.2f, 1.0f);
    // Opposite arm and leg swing together.
    return (limb == ArmL || limb == LegR) ? s : -s;
}

void HumanPose::Put(Limb limb, float pitch) {
    arena::GameObject* mesh = _meshes[static_cast<std::size_t>(limb)].Get();
    if (!mesh) return;
    // Held where it was (standing, aiming, a still arm): the transform stays
    // as it is, and so does everything under it.
    float& last = _pitches[static_cast<std::size_t>(limb)];
    if (pitch == last) return;
    last = pitch;
    // Turn about the top end of the limb (shoulder or hip).
    const arena::Quat q = arena::AngleAxis(pitch, arena::kRight);
    const arena::Vec3 pivot(0, _lengths[static_cast<std::size_t>(limb)] * 0.5f, 0);
    mesh->GetTransform().SetLocalRotation(q);
    mesh->GetTransform().SetLocalPosition(pivot - q * pivot);
}

void HumanPose::OnAfterFrame() {
    const arena::Animator* animator = _animator.Get();
    if (!animator || !animator->Enabled()) {
        // The limbs are straightened once when the animator stops, and later frames write nothing
        // until it runs again.
        if (!_resting)
            for (int i = 0; i < kLimbs; ++i) Put(static_cast<Limb>(i), 0);
        _resting = true;
        return;
    }
    _resting = false;
    const arena::AnimatorLayerPose base = animator->GetLayerPose(0);
    const bool running = base.currentHash == kRun;
    const bool flying = base.currentHash == kFly;
    const float speed = animator->GetFloat(kMoveSpeed);
    const float armed = animator->GetLayerWeight(1);
    for (int i = 0; i < kLimbs; ++i) {
        const Limb limb = static_cast<Limb>(i);
        float pitch = Swing(limb, running, flying, base.currentTime, speed);
        // A half-raised weapon (0.5) turns a 20 degree swing into 10 - 41 = -31 degrees.
        if (limb == ArmL || limb == ArmR) pitch = pitch * (1 - armed) + kArmRaise * armed;
        Put(limb, pitch);
    }
}
