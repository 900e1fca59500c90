#pragma once
// The local player's first-person actions: firing, aiming, jumping and the
// equipped weapon. This is the plain state the windows read and write; the
// first-person kit fills in the actions themselves.
#include "platform/core/Component.h"
#include "platform/input/InputPhase.h"

class Character : public arena::Component {
public:
    void TryToFire(arena::InputPhase phase) { _lastFirePhase = phase; }
    bool HoldingButtonAim() const { return _holdingButtonAim; }
    void SetHoldingButtonAim(bool hold) { _holdingButtonAim = hold; }
    // Inventory index of the equipped weapon; 0 is the unarmed slot.
    int CurrentWeaponId() const { return _currentWeaponId; }
    void Jump() { _jumping = true; }
    void ShortJump() { ++_shortJumps; }
    void StopJump() { _jumping = false; }
    // Equips inventory slot `id` and redraws the game window's weapon controls.
    void SwitchWeeapon(int id);
    void AddMagazine(int) {}

    arena::InputPhase LastFirePhase() const { return _lastFirePhase; }
    bool Jumping() const { return _jumping; }
    int ShortJumps() const { return _shortJumps; }

private:
    arena::InputPhase _lastFirePhase = arena::InputPhase::Canceled;
    bool _holdingButtonAim = false;
    int _currentWeaponId = 0;
    bool _jumping = false;
    int _shortJumps = 0;
};
