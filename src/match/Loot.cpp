#include "match/Loot.h"

#include "match/IPlayer.h"
#include "match/LootManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

void Loot::OnTriggerContact(arena::Collider& other) {
    arena::GameObject* go = other.Owner();
    if (!go->CompareTag("Player") && !go->CompareTag("Human")) return;
    // Taken already this frame (two colliders at once): nothing more to hand out.
    if (Owner()->IsDestroyed()) return;
    IPlayer* player = FindPlayer(go);
    if (!player) return;
    player->PickUpLoot(_type);
    if (LootManager* manager = LootManager::Instance()) manager->RemoveLoot(this);
    GetScene().Destroy(Owner());
}
