#pragma once
// One pick-up: hands its type to the local player or an AI human that
// touches it, then goes back to its pool; the loot manager soon places a
// replacement.
#include "match/LootType.h"
#include "platform/core/Component.h"

class Loot : public arena::Component {
public:
    using Type = LootType;

    void Configure(Type type) { _type = type; }
    Type GetType() const { return _type; }

    void OnEnabled() override { _taken = false; }
    void OnTriggerContact(arena::Collider& other) override;

private:
    Type _type = Type::Jump;
    bool _taken = false; // handed out already (two colliders may touch it in one step)
};
