#pragma once
// Draws a coloured rim around every MeshRenderer under its object (the
// object itself and its children): a shell of the meshes pushed out by Width,
// kept off the meshes' own pixels by the stencil buffer.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/render/RenderList.h"

namespace arena {

class MeshRenderer;

enum class OutlineMode : std::uint8_t {
    Visible,      // the rim is hidden where something stands in front
    ThroughWalls, // the rim shows through everything
};

class Outline : public RenderComponent {
public:
    const Color& OutlineColor() const { return _color; }
    void SetOutlineColor(const Color& c) { _color = c; }
    // Rim width in metres, 0.001 to 0.5.
    float Width() const { return _width; }
    void SetWidth(float metres);
    OutlineMode Mode() const { return _mode; }
    void SetMode(OutlineMode m) { _mode = m; }

    // Looks up the mesh renderers under the object again (after parts were
    // added or removed). Enabling the outline does it too.
    void Refresh();
    // Forgets the renderers: nothing is outlined until the next Refresh.
    void Clear() { _renderers.clear(); }
    const std::vector<Ref<MeshRenderer>>& Renderers() const { return _renderers; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Color _color{1, 0.2f, 0.2f, 1};
    float _width = 0.04f;
    OutlineMode _mode = OutlineMode::ThroughWalls;
    std::vector<Ref<MeshRenderer>> _renderers;
};

} // namespace arena
