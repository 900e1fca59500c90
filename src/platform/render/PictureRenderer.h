#pragma once
// A flat textured quad that turns to face the main camera (the nextbots'
// faces). Drawn opaque with an alpha cut-out: texels with alpha below 0.5 are
// left out, so pictures need no sorting.
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Billboard.h"
#include "platform/render/RenderList.h"

namespace arena {

class PictureRenderer : public RenderComponent {
public:
    PictureRenderer() = default;
    explicit PictureRenderer(std::string picture, Vec2 size = Vec2(2, 2)) : _picture(std::move(picture)), _size(size) {}

    // Picture resource name ("Textures/Nextbots/X"); empty draws the colour.
    const std::string& Picture() const { return _picture; }
    void SetPicture(const std::string& resourceName);
    // Width and height in metres (before the object's scale), each 0.01 to 100.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    // Multiplies the picture.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    Billboard Facing() const { return _facing; }
    void SetFacing(Billboard b) { _facing = b; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderSystem;
    std::string _picture;
    Vec2 _size{2, 2};
    Color _tint{1, 1, 1, 1};
    Billboard _facing = Billboard::Spherical;
    mutable int _textureSlot = -1;
    mutable std::uint32_t _textureCacheId = 0;
};

} // namespace arena
