/*
 * Drops the contacts when no ancestor Player was found or that Player is inactive or disabled.
 */
#include "player/PlayerTouch.h"

#include "platform/core/GameObject.h"
#include "player/Player.h"

void PlayerTouch::OnCreated() { _player = Owner()->GetComponentInParent<Player>(); }

void PlayerTouch::OnTriggerContact(arena::Collider& other) {
    if (_player && _player->IsActiveAndEnabled()) _player->OnTriggerContact(other);
}
