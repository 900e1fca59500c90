#pragma once
// The HUD's reserve counter: the rounds of the equipped gun's magazine stock
// beyond one magazine (Configuration.WeaponBulletsCount; 1 for the rocket
// launcher, slot 2, and 20 for the grenade launcher, slot 4). The label is
// rewritten only when the number changes.
#include "platform/base/Ref.h"
#include "platform/fpkit/HudElement.h"

namespace arena {
class Text;
}

class TextAmmunitionTotal : public arena::fpkit::HudElement {
public:
    // Reserve of a stock of `bullets` rounds in inventory slot `weaponId`.
    static int Reserve(int bullets, int weaponId);
    int Shown() const { return _shown; }
    void Tick() override;

private:
    int _shown = -1;
    bool _hasShown = false;
};
