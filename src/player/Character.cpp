#include "player/Character.h"

#include "match/GameWindow.h"
#include "match/Interface.h"

void Character::SwitchWeeapon(int id) {
    _currentWeaponId = id;
    if (GameWindow* game = Interface::Windows().Game.Get()) game->UpdateWeapon();
}
