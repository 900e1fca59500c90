#pragma once
// The HUD picture of the weapon in hand. Redraw shows the picture of the
// local player's equipped inventory slot, and hides the image for bare hands.
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Image;
}

class ImageWeapon : public arena::Component {
public:
    void Configure(arena::Image* imageWeaponBody) { _imageWeaponBody = imageWeaponBody; }
    void Redraw() { Tick(); }
    void Tick();
    // The picture of an inventory slot (1 rifle, 2 rocket launcher, 3 sniper
    // rifle, 4 grenade launcher); empty for any other slot.
    static const char* PictureOf(int slot);

private:
    arena::Color _imageColor{1, 1, 1, 1};
    arena::Ref<arena::Image> _imageWeaponBody;
};
