#pragma once
// A trigger volume under the map: kills the humans and the local player who
// fall into it (1000 damage, no attacker). Nextbots are left alone.
#include "platform/core/Component.h"

class BottomPlayersKiller : public arena::Component {
public:
    static constexpr float kDamage = 1000;
    void OnTriggerContact(arena::Collider& other) override;
};
