#pragma once
// The contract of every combatant: the local player, AI humans and nextbots.
// A combatant is found from a collider by looking for IPlayer on the
// collider's object or its nearest ancestor that has one (FindPlayer).
#include <memory>

#include "config/Configuration.h"
#include "config/GamePlayerInfo.h"
#include "match/LootType.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class GameObject;
}

class IPlayer {
public:
    virtual ~IPlayer() = default;

    // The combatant's own scene node.
    virtual arena::GameObject* RootObject() const = 0;
    virtual float Health() const = 0;
    virtual void SetHealth(float health) = 0;
    bool IsDead() const { return Health() <= 0; }
    virtual Configuration::PlayerType PlayerType() const = 0;
    virtual void SetPlayerType(Configuration::PlayerType type) = 0;
    // The display record, shared with the leaderboard rows.
    virtual const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const = 0;
    virtual void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) = 0;
    virtual void Death() = 0;
    // `from` is the attacker, or nullptr.
    virtual void GetDamage(float size, IPlayer* from) = 0;
    virtual void PickUpLoot(LootType type) = 0;
};

// What every combatant keeps: health (100 when made), side and display
// record, behind the IPlayer accessors.
class CombatantRecord : public IPlayer {
public:
    explicit CombatantRecord(Configuration::PlayerType side) : _playerType(side) {}
    float Health() const override { return _health; }
    void SetHealth(float h) override { _health = h; }
    Configuration::PlayerType PlayerType() const override { return _playerType; }
    void SetPlayerType(Configuration::PlayerType t) override { _playerType = t; }
    const std::shared_ptr<GamePlayerInfo>& PlayerInfo() const override { return _playerInfo; }
    void SetPlayerInfo(std::shared_ptr<GamePlayerInfo> info) override { _playerInfo = std::move(info); }

protected:
    float _health = 100;
    Configuration::PlayerType _playerType;
    std::shared_ptr<GamePlayerInfo> _playerInfo;
};

// The IPlayer on `object` or its nearest ancestor that has one; nullptr if none.
IPlayer* FindPlayer(arena::GameObject* object);

// A weak reference to a combatant: empty once its component is destroyed.
class PlayerRef {
public:
    PlayerRef() = default;
    PlayerRef(IPlayer* player);
    IPlayer* Get() const { return _component ? _player : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    IPlayer* operator->() const { return Get(); }
    bool operator==(const IPlayer* p) const { return Get() == p; }
    void Reset() { *this = PlayerRef(); }

private:
    arena::Ref<arena::Component> _component;
    IPlayer* _player = nullptr;
};
