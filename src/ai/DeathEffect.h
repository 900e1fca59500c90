#pragma once
// The burst of particles and sound where a combatant died, taken from a pool
// of "Prefabs/Effects/NextbotDeathEffect" instances; each goes back to the
// pool by itself after its lifetime (Nextbot::kDeathEffectLife).
#include "platform/base/Math.h"

namespace arena {
class GameObject;
}

// Plays the effect at `position` (world); nullptr when its template is missing.
arena::GameObject* SpawnDeathEffect(const arena::Vec3& position);
