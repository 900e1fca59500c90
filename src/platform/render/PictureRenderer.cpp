/*
 * Registers picture quads for drawing while they are enabled, and keeps their size in range.
 */
#include "platform/render/PictureRenderer.h"

#include <algorithm>

namespace arena {

void PictureRenderer::SetPicture(const std::string& resourceName) {
    if (resourceName == _picture) return;
    _picture = resourceName;
    // The old slot belongs to the old name; -1 makes TextureFor look again.
    _textureSlot = -1;
}

void PictureRenderer::SetSize(Vec2 size) { _size = glm::clamp(size, Vec2(0.01f), Vec2(100.0f)); }

void PictureRenderer::OnEnabled() { RenderRegistry::Get().pictures.Add(this); }
void PictureRenderer::OnDisabled() { RenderRegistry::Get().pictures.Remove(this); }

} // namespace arena
