/*
 * Shows the equipped weapon's reserve on the HUD, polled each Tick and written to the label on a
 * change.
 */
#include "player/TextAmmunitionTotal.h"

#include <string>

#include "config/Configuration.h"
#include "platform/fpkit/WeaponBehaviour.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

int TextAmmunitionTotal::Reserve(int bullets, int weaponId) {
    const int k = weaponId == 2 ? 1 : weaponId == 4 ? 20 : Configuration::Data().WeaponBulletsCount();
    // In slot 4, 50 rounds leave 50 - 20 = 30.
    return bullets - k;
}

void TextAmmunitionTotal::Tick() {
    const arena::fpkit::WeaponBehaviour* weapon = EquippedWeapon();
    const Player* player = Player::Instance();
    if (!weapon || !player) return;
    const int value = Reserve(weapon->GetAllBulletCount(), player->WeaponId());
    // An empty stock in slot 2 gives 0 - 1 = -1, the initial _shown; _hasShown still lets that
    // first value through.
    if (_hasShown && value == _shown) return;
    _hasShown = true;
    _shown = value;
    if (arena::Text* label = GetComponent<arena::Text>()) label->SetText(std::to_string(value));
}
