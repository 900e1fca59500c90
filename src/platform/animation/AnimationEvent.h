#pragma once
// Animation events and the interface that receives them.
#include <string_view>

#include "platform/animation/NameHash.h"

namespace arena {

class Animator;

// One event crossed during an Animator update. The strings point into the
// animator's controller and are valid for the duration of the call only.
struct AnimationEvent {
    std::string_view name;  // what to do ("FillAmmunition", "AnimationEndedReload" ...)
    NameHash nameHash = 0;  // StringToHash(name), to switch on
    int intParameter = 0;
    float floatParameter = 0;
    std::string_view stringParameter;
    float time = 0;         // the event's normalised time in its state, 0..1
    NameHash stateHash = 0; // the state that played it
    int layer = 0;
    Animator* animator = nullptr;
};

// Implement on a component next to an Animator to hear its events. Every
// such component of the animator's object is called, enabled or not, in the
// object's component order, after the animator's update has finished (so a
// receiver may Play, CrossFade or set parameters on it).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

} // namespace arena
