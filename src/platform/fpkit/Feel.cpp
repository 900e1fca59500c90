/*
 * Selects which part of the authored feel data applies, by the animator's booleans or by motion
 * type. The results point into the object asked, so they are valid only while it lives.
 */
#include "platform/fpkit/Feel.h"

#include "platform/animation/Animator.h"
#include "platform/animation/NameHash.h"

namespace arena::fpkit {

namespace {
constexpr NameHash kRunning = StringToHash("Running");
constexpr NameHash kAim = StringToHash("Aim");
constexpr NameHash kCrouching = StringToHash("Crouching");
} // namespace

const FeelState& Feel::GetState(const Animator& animator) const {
    // The order is the priority: with "Running" and "Aim" both set, the running state wins.
    if (animator.GetBool(kRunning)) return running;
    if (animator.GetBool(kAim)) return aiming;
    if (animator.GetBool(kCrouching)) return crouching;
    return standing;
}

const Feel* FeelPreset::GetFeel(MotionType type) const {
    const std::optional<Feel>& f = type == MotionType::Camera ? camera : item;
    // Null tells the caller that this part was not authored.
    return f ? &*f : nullptr;
}

const ItemAnimation::Recoil* ItemAnimation::GetRecoil(MotionType type) const {
    const std::optional<Recoil>& r = type == MotionType::Camera ? recoilCamera : recoilItem;
    return r ? &*r : nullptr;
}

} // namespace arena::fpkit
