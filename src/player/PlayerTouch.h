#pragma once
// The local player's touch volume: a trigger on a child of the player (with a
// kinematic body, so it meets the nextbots' static bodies too) whose contacts
// this component hands to the Player on an ancestor.
#include "platform/core/Component.h"

class Player;

class PlayerTouch : public arena::Component {
public:
    void OnCreated() override;
    void OnTriggerContact(arena::Collider& other) override;

private:
    Player* _player = nullptr; // an ancestor: lives at least as long as this
};
