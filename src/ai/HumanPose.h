#pragma once
// Poses a human's low-poly figure from its animator: legs and arms swing in
// the "Run" state (faster and wider with "MoveSpeed"), the arms come up while
// the weapon layer holds, aims or fires, and the legs trail in "Fly". Only the
// limbs' meshes turn, about the shoulder or hip, so the ragdoll bodies (the
// parts themselves) are untouched; a disabled animator (a dead human) leaves
// the figure as the physics left it.
#include <array>
#include <cmath>

#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Animator;
class GameObject;
} // namespace arena

class HumanPose : public arena::Component {
public:
    enum Limb { ArmL, ArmR, LegL, LegR, kLimbs };

    HumanPose() { UseHooks(arena::Hook::AfterFrame); }
    // The animator and each limb's mesh object with its length (metres).
    void Configure(arena::Animator* animator, const std::array<arena::GameObject*, kLimbs>& meshes,
                   const std::array<float, kLimbs>& lengths);

    // Swing of a limb in degrees for a base state and pose time (0..1 of the cycle).
    static float Swing(Limb limb, bool running, bool flying, float cycle, float moveSpeed);

    void OnCreated() override { _pitches.fill(NAN); }
    void OnAfterFrame() override;

private:
    void Put(Limb limb, float pitchDegrees);

    arena::Ref<arena::Animator> _animator;
    std::array<arena::Ref<arena::GameObject>, kLimbs> _meshes;
    std::array<float, kLimbs> _lengths{};
    // The pitch each limb was last put at (NaN: not yet put); only this
    // component turns the limbs' meshes.
    std::array<float, kLimbs> _pitches{NAN, NAN, NAN, NAN};
    bool _resting = true;
};
