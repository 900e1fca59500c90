/*
 * Lists enabled labels in the render registry and bumps a version when the text changes, marking
 * the cached layout stale.
 */
#include "platform/render/TextLabel3D.h"

#include <algorithm>

namespace arena {

void TextLabel3D::SetText(const std::string& utf8) {
    if (utf8 == _text) return;
    _text = utf8;
    ++_textVersion;
}

void TextLabel3D::SetHeight(float metres) { _height = std::clamp(metres, 0.01f, 10.0f); }

void TextLabel3D::OnEnabled() { RenderRegistry::Get().labels.Add(this); }
void TextLabel3D::OnDisabled() { RenderRegistry::Get().labels.Remove(this); }

} // namespace arena
