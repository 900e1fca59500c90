#pragma once
// The HUD picture of the weapon in hand. Every frame (and at once on
// Redraw) it tints the images of its own object with imageColor, reloads the
// equipped weapon and shows that weapon's body picture on imageWeaponBody.
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/fpkit/HudElement.h"

namespace arena {
class Image;
namespace fpkit {
class AttachmentManagerBehaviour;
}
} // namespace arena

class ImageWeapon : public arena::fpkit::HudElement {
public:
    void Configure(arena::Image* imageWeaponBody, arena::Color imageColor = {1, 1, 1, 1});
    void Redraw() { Tick(); }
    void Tick() override;
    // Sets `image`'s picture; the image is enabled only with a picture and no forceHide.
    static void AssignSprite(arena::Image* image, const std::string& sprite, bool forceHide);

private:
    arena::Color _imageColor{1, 1, 1, 1};
    arena::Ref<arena::Image> _imageWeaponBody;
    arena::Ref<arena::fpkit::AttachmentManagerBehaviour> _attachmentManagerBehaviour;
};
