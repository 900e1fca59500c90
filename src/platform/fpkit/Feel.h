#pragma once
// Authored feel of the first-person view, read by the motions (Motion.h):
//   FeelPreset     a camera feel and an item feel (the held weapon)
//   Feel           a FeelState per stance, chosen from the arms animator
//   FeelState      a resting offset, the sway, the jump, fall and landing curves
//   ItemAnimation  per weapon: leaning, lowering, recoil per motion type and
//                  the weapon's resting offsets per stance
// Missing parts are empty optionals: the motion that needs one stops quietly.
// The data is loaded once by the game and shared read-only; FeelManager and
// ItemAnimationData carry it on the scene's objects.
#include <memory>
#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/fpkit/Curves.h"

namespace arena {
class Animator;
namespace fpkit {

enum class MotionType { Camera = 0, Item = 1 };

struct SwayDirection {
    std::vector<Curve> locationCurves;
    float locationMultiplier = 1;
    std::vector<Curve> rotationCurves;
    float rotationMultiplier = 1;
};
struct SwayInput {
    SwayDirection horizontal, vertical;
};
struct SwayData {
    SwayInput look, movement;
    SpringSettings springSettings;
};

struct FeelOffset {
    Vec3 offsetLocation{0}, offsetRotation{0};
    SpringSettings springSettingsLocation, springSettingsRotation;
};

struct FeelState {
    FeelOffset offset;
    std::optional<SwayData> swayData;
    std::optional<ACurves> jumpingCurves, fallingCurves, landingCurves;
};

struct Feel {
    FeelState standing, aiming, crouching, running;
    // By the animator booleans, first match: "Running", "Aim", "Crouching",
    // else standing.
    const FeelState& GetState(const Animator& animator) const;
};

struct FeelPreset {
    std::optional<Feel> camera, item;
    const Feel* GetFeel(MotionType type) const;
};

struct ItemAnimation {
    struct Leaning {
        std::optional<ACurves> itemAiming, itemStanding, cameraAiming, cameraStanding;
    };
    struct Lower {
        SpringSettings interpolation;
        Vec3 locationOffset{0}, rotationOffset{0};
    };
    struct Recoil {
        std::optional<ACurves> standingState;
        float standingStateMultiplier = 1;
        std::optional<ACurves> aimingState;
        float aimingStateMultiplier = 1;
    };
    struct Offsets {
        Vec3 standingLocation{0}, standingRotation{0};
        Vec3 aimingLocation{0}, aimingRotation{0};
        Vec3 runningLocation{0}, runningRotation{0};
        Vec3 crouchingLocation{0}, crouchingRotation{0};
        Vec3 actionLocation{0}, actionRotation{0};
    };
    std::optional<Leaning> leaning;
    std::optional<Lower> lower;
    std::optional<Recoil> recoilCamera, recoilItem;
    std::optional<Offsets> offsets;
    const Recoil* GetRecoil(MotionType type) const;
};

// On the player: the feel preset the motions read.
class FeelManager : public Component {
public:
    void Configure(std::shared_ptr<const FeelPreset> preset) { _preset = std::move(preset); }
    const FeelPreset* Preset() const { return _preset.get(); }

private:
    std::shared_ptr<const FeelPreset> _preset;
};

// On a weapon's object: how the motions move it and the view around it.
class ItemAnimationData : public Component {
public:
    void Configure(std::shared_ptr<const ItemAnimation> data) { _data = std::move(data); }
    const ItemAnimation* Data() const { return _data.get(); }

private:
    std::shared_ptr<const ItemAnimation> _data;
};

} // namespace fpkit
} // namespace arena
