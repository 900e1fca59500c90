/*
 * Turns a trigger contact into damage that has a recorded cause but no attacker.
 */
#include "match/BottomPlayersKiller.h"

#include "match/IPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "match/KillLog.h"

void BottomPlayersKiller::OnTriggerContact(arena::Collider& other) {
    arena::GameObject* go = other.Owner();
    if (!go->CompareTag("Human") && !go->CompareTag("Player")) return;
    if (IPlayer* player = FindPlayer(go)) {
        // Must stay alive across GetDamage, since ScopedCause reports KillVolume only until this
        // is destroyed.
        const KillLog::Cause fall(KillCause::KillVolume);
        player->GetDamage(kDamage, nullptr);
    }
}
