#pragma once
// What an Animator reports about the states of a layer.
#include <string_view>

#include "platform/animation/NameHash.h"

namespace arena {

struct AnimatorStateInfo {
    NameHash nameHash = 0;     // 0: no state
    int stateIndex = -1;       // index in the controller layer's states
    double normalizedTime = 0; // unbounded: the whole part counts finished loops
    float length = 0;          // seconds at speed 1
    float speed = 0;           // the state's speed times its speed parameter
    bool loop = false;
    bool IsValid() const { return stateIndex >= 0; }
    bool IsName(std::string_view name) const { return IsValid() && nameHash == StringToHash(name); }
};

// One layer as a renderer poses it: blend the current state's pose at
// currentTime with the next state's pose at nextTime by `blend`, then lay the
// result over the layers below with `weight`.
struct AnimatorLayerPose {
    int currentState = -1;  // index in the controller layer's states, -1: none
    NameHash currentHash = 0;
    float currentTime = 0;  // normalised pose time, 0..1 (the loop fraction for looping states)
    int nextState = -1;     // destination of a cross-fade, -1: none
    NameHash nextHash = 0;
    float nextTime = 0;
    float blend = 0;        // weight of the next state, 0..1
    float weight = 1;       // layer weight, 0..1; always 1 for the base layer
};

} // namespace arena
