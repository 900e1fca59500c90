#pragma once
// Poses a gun in the local player's hands every frame from the arms animator
// (the Animator on the ancestor object named "Arms"): what the arms do, the
// gun shows.
//
//   "Fire" on "Layer Overlay"   a kick back and up at the state's start,
//                               settling by its end ("Fire Empty": a small twitch)
//   "Reload", "Reload Empty"    on "Layer Actions": the gun dips and rolls,
//                               the other hand pulls the magazine out and
//                               pushes it back ("Reload Empty" dips deeper)
//   "Inspect"                   on "Layer Actions": the gun turns to show its side
//   "Unholster"                 on "Layer Holster": the gun rises from below
//   "Holster"                   on "Layer Holster": it goes down, and stays
//                               down while the state lasts
//   floats "Movement", "Horizontal", "Vertical": bob and sway while walking
//   float "Aiming"              brings the sight to the middle of the view
//
// A state counts by its weight in its layer (cross-fades blend), times the
// layer's weight. The object this sits on is the pose root: its local place
// is the hip place blended toward the aim place, plus the offsets above.
//
// Template: Configure with the two places, the off hand and the magazine
// (either may be null). Names are hashed once for the program; layer indices
// are looked up again only when the animator's controller changes.
//
// Limitations: the motion is procedural (curves of the states' normalised
// time), not authored animation; without an "Arms" animator the gun rests at
// the hip, bobbing with nothing.
#include "platform/animation/NameHash.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Animator;
class AnimatorController;
class GameObject;
} // namespace arena

class WeaponViewMotion : public arena::Component {
public:
    struct Places {
        arena::Vec3 hip{0};  // the pose root in its parent's (the eye's) space at rest, metres
        arena::Vec3 aim{0};  // the same while aiming: the sight on the line of view
        bool punch = false;  // bare hands: "Fire" jabs forward instead of kicking back
    };
    WeaponViewMotion();
    void Configure(const Places& places, arena::GameObject* offHand, arena::GameObject* magazine);

    // The animator it reads, or null when no ancestor named "Arms" has one.
    const arena::Animator* ArmsAnimator() const;

    // Offsets of this frame, for tests and tools: position in the parent's
    // space and Euler angles in degrees (pitch, yaw, roll).
    const arena::Vec3& Offset() const { return _offset; }
    const arena::Vec3& Turn() const { return _turn; }

    void OnEnabled() override;
    void OnAfterFrame() override;

private:
    struct Layers {
        int overlay = -1, actions = -1, holster = -1;
    };
    void FindAnimator();
    // Weight (0..1, with the layer's weight) and normalised time of `state`
    // in `layer`; false when it is not playing there.
    bool StateIn(const arena::Animator& animator, int layer, arena::NameHash state, float& weight, float& time) const;
    void Pose(float dt);

    Places _places;
    arena::Ref<arena::GameObject> _offHand, _magazine;
    arena::Vec3 _offHandRest{0}, _magazineRest{0};
    arena::Ref<arena::Animator> _arms;
    const arena::AnimatorController* _layersOf = nullptr;
    Layers _layers;
    float _retry = 0;    // seconds until the next look for a missing animator
    float _bobPhase = 0; // radians
    float _clock = 0;    // seconds, for the breathing
    arena::Vec3 _offset{0}, _turn{0};
};
