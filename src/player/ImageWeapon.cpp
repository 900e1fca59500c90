/*
 * Polls the equipped weapon on each tick, so a weapon switch shows up without any notification to
 * this element.
 */
#include "player/ImageWeapon.h"

#include "platform/core/GameObject.h"
#include "platform/fpkit/WeaponBehaviour.h"
#include "platform/ui/Image.h"

void ImageWeapon::Configure(arena::Image* imageWeaponBody, arena::Color imageColor) {
    _imageWeaponBody = imageWeaponBody;
    _imageColor = imageColor;
}

void ImageWeapon::Tick() {
    for (const auto& c : Owner()->Components())
        if (auto* image = dynamic_cast<arena::Image*>(c.get())) image->SetColor(_imageColor);
    LoadEquipped();
    const arena::fpkit::WeaponBehaviour* weapon = EquippedWeapon();
    // Refreshed before the early return below, so it becomes null when no weapon is equipped.
    _attachmentManagerBehaviour = weapon ? weapon->GetAttachmentManager() : nullptr;
    if (arena::Image* body = _imageWeaponBody.Get()) {
        // Without a weapon the body image keeps the last picture it was given.
        if (!weapon) return;
        if (body->Picture() != weapon->GetSpriteBody()) body->SetPicture(weapon->GetSpriteBody());
    }
}

void ImageWeapon::AssignSprite(arena::Image* image, const std::string& sprite, bool forceHide) {
    if (!image) return;
    image->SetPicture(sprite);
    image->SetEnabled(!sprite.empty() && !forceHide);
}
