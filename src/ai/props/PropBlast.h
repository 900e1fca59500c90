#pragma once
// The explosion of a level prop (explosive barrel, gas tank): the explosion
// effect, a push on every loose rigid body in reach, the prop reactions a
// blast causes (barrels go off, gas tanks are lit with a short fuse, targets
// fall) and damage to the nextbots in reach. Colliders tagged "Player" are
// left alone, as with every blast.
//
// Limitations: a prop blast credits no kill (nobody is known to have lit it);
// the effect template is looked up by path on every blast (blasts are rare).
#include <string>

#include "platform/base/Math.h"

struct PropBlastSettings {
    float radius = 6;       // metres, > 0
    float force = 2000;     // explosion force at the centre, newtons over one step, >= 0
    float upwards = 3;      // metres the push centre is lowered by (lifts bodies), >= 0
    float damage = 50;      // to each nextbot in reach, >= 0
    float gasTankFuse = 0.05f; // seconds left to a gas tank the blast lights, >= 0
    std::string explosion;  // effect template path; empty: none
};

void PropBlast(const arena::Vec3& centre, const PropBlastSettings& settings);
