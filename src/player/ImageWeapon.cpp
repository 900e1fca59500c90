#include "player/ImageWeapon.h"

#include "platform/ui/Image.h"
#include "player/Character.h"
#include "player/Player.h"

const char* ImageWeapon::PictureOf(int slot) {
    switch (slot) {
    case 1: return "Textures/Weapons/Rifle";
    case 2: return "Textures/Weapons/RocketLauncher";
    case 3: return "Textures/Weapons/SniperRifle";
    case 4: return "Textures/Weapons/GrenadeLauncher";
    default: return "";
    }
}

void ImageWeapon::Tick() {
    std::vector<arena::Image*> own;
    Owner()->GetComponents(own);
    for (arena::Image* image : own) image->SetColor(_imageColor);
    arena::Image* body = _imageWeaponBody.Get();
    if (!body) return;
    const Player* player = Player::Instance();
    const Character* character = player ? player->CharacterCore() : nullptr;
    const std::string picture = PictureOf(character ? character->CurrentWeaponId() : 0);
    body->SetPicture(picture);
    body->SetEnabled(!picture.empty());
}
