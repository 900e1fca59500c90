/*
 * Gives the pick-up to the first combatant touching it; reuse from the pool relies on OnEnabled
 * clearing _taken.
 */
#include "match/Loot.h"

#include "match/IPlayer.h"
#include "match/LootManager.h"
#include "match/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Loot::OnTriggerContact(arena::Collider& other) {
    arena::GameObject* go = other.Owner();
    if (!go->CompareTag("Player") && !go->CompareTag("Human")) return;
    if (_taken) return;
    IPlayer* player = FindPlayer(go);
    if (!player) return;
    // Set before the hand-over, so a second contact finds it taken.
    _taken = true;
    player->PickUpLoot(_type);
    if (LootManager* manager = LootManager::Instance()) manager->RemoveLoot(this);
    ObjectPool::Remove(Owner());
}
