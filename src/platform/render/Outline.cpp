/*
 * Clamps the rim's sizes as they are set and keeps the list of mesh renderers to outline, gathered
 * on enabling just before the outline joins the registry that the drawing code walks.
 */
#include "platform/render/Outline.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace arena {

void Outline::SetWidth(float metres) { _width = std::clamp(metres, 0.0f, 0.5f); }
void Outline::SetPixelWidth(float pixels) { _pixelWidth = std::clamp(pixels, 0.0f, 16.0f); }
void Outline::SetGrow(float metres) { _grow = std::clamp(metres, 0.0f, 0.2f); }

void Outline::Refresh() {
    std::vector<MeshRenderer*> found;
    Owner()->GetComponentsInChildren(found, true);
    _renderers.assign(found.begin(), found.end());
}

void Outline::OnEnabled() {
    Refresh();
    RenderRegistry::Get().outlines.Add(this);
}

void Outline::OnDisabled() { RenderRegistry::Get().outlines.Remove(this); }

} // namespace arena
