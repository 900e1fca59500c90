/*
 * Looks up combatants; a PlayerRef to an IPlayer that is no Component stays empty, being
 * untrackable.
 */
#include "match/IPlayer.h"

#include "platform/core/GameObject.h"

IPlayer* FindPlayer(arena::GameObject* object) { return object ? object->GetComponentInParent<IPlayer>() : nullptr; }

PlayerRef::PlayerRef(IPlayer* player) : _component(dynamic_cast<arena::Component*>(player)), _player(player) {
    if (!_component) _player = nullptr;
}
