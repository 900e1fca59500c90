#pragma once
// The motion feel of the local player's view, authored under assets/Motion/:
//   "Feel.json"     the feel preset: {"camera": Feel, "item": Feel}
//   "Weapons.json"  {"weapons": [one ItemAnimation per inventory slot, in slot order]}
// Read and checked once on first use; a broken file throws arena::AssetError
// naming the file and the field.
//
// Formats (every key present; null marks an optional part as left out):
//   Curve    [[time, value], ...], times strictly increasing, at most 64 keys
//   Spring   {"damping" >= 0, "stiffness" > 0, "mass" > 0, "speed" > 0}
//   Vec3     [x, y, z]   (metres, or degrees: pitch down +, yaw right +, roll)
//   Curves   {"locationMultiplier", "locationSpring", "locationCurves": [Curve...],
//             "rotationMultiplier", "rotationSpring", "rotationCurves": [Curve...]}
//            (up to three curves a side; a side with other than three is still read)
//   Feel     {"standing", "aiming", "crouching", "running": State}
//   State    {"offset": {"location", "rotation", "springLocation", "springRotation"},
//             "sway": Sway|null, "jumping", "falling", "landing": Curves|null}
//   Sway     {"look": Input, "movement": Input, "spring": Spring}
//   Input    {"horizontal": Direction, "vertical": Direction}
//   Direction {"locationCurves", "locationMultiplier", "rotationCurves", "rotationMultiplier"}
//   Weapon   {"name", "scope": {"swayMultiplier", "aimingLocation", "aimingRotation"},
//             "leaning": {"itemAiming", "itemStanding", "cameraAiming", "cameraStanding": Curves|null}|null,
//             "lower": {"interpolation": Spring, "location", "rotation"}|null,
//             "recoilCamera", "recoilItem": {"standing": Curves|null, "standingMultiplier",
//                                            "aiming": Curves|null, "aimingMultiplier"}|null,
//             "offsets": {"standingLocation", "standingRotation", "aimingLocation", ...,
//                         "actionLocation", "actionRotation"}|null}
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fpkit/Feel.h"

struct MotionFeelData {
    struct Scope {
        float swayMultiplier = 1;
        arena::Vec3 aimingLocation{0}, aimingRotation{0};
    };
    struct Weapon {
        std::string name;
        Scope scope;
        std::shared_ptr<const arena::fpkit::ItemAnimation> animation;
    };
    std::shared_ptr<const arena::fpkit::FeelPreset> preset;
    std::vector<Weapon> weapons;

    static const MotionFeelData& Get();
    // `slotNames`: the weapon names of the inventory slots, which the file's
    // weapons must match one for one.
    static std::shared_ptr<const arena::fpkit::FeelPreset> FeelFromJson(const nlohmann::json& document, const std::string& fileName);
    static std::vector<Weapon> WeaponsFromJson(const nlohmann::json& document, const std::string& fileName, const std::vector<std::string>& slotNames);
};
