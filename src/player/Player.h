#pragma once
// The local player: the one combatant the user steers, on either side.
#include <memory>

#include "match/IPlayer.h"
#include "match/Singleton.h"

class Character;

class Player : public Singleton<Player>, public CombatantRecord {
public:
    Player() : CombatantRecord(Configuration::PlayerType::Human) {}
    // Set on the template: the side it plays and its first-person camera.
    void Configure(Configuration::PlayerType side, arena::GameObject* mainCamera);

    arena::GameObject* RootObject() const override { return Owner(); }
    void Death() override;
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(LootType type) override;

    arena::GameObject* MainCamera() const { return _mainCamera.Get(); }
    // Inventory index of the equipped weapon; 0 is the unarmed slot.
    int WeaponId() const { return _weaponId; }
    void ShowBodyView(bool active);
    void SetBodyView(arena::GameObject* bodyView) { _bodyView = bodyView; }
    // Back to life at a random map point, protected for a while.
    void Respawn();
    // The first-person actions on the same object.
    Character* CharacterCore() const;
    // The jump button held (true) or let go (false).
    void Jump(bool active);

    void OnCreated() override;

private:
    Configuration::PlayerType _myType = Configuration::PlayerType::Human;
    arena::Ref<arena::GameObject> _mainCamera;
    bool _canGetDamage = true;
    int _weaponId = 0;
    float _jumpTime = 0;
    float _runEnergy = 1;
    arena::Ref<arena::GameObject> _bodyView;

    arena::Sequence Coroutine_NonDamageTimer();
};
