#pragma once
// Draws a coloured rim around every MeshRenderer under its object (the
// object itself and its children): the silhouette of all of them together,
// kept off the meshes' own pixels by the stencil buffer.
//
// The rim is a shell of the meshes pushed out on every side: by Width metres
// in the world (a rim that grows as the object comes closer) plus PixelWidth
// pixels on screen (a line that stays unbroken however far away the object
// is). Grow first fattens the meshes themselves, for the stencil and the rim
// alike, so that the small gaps between the parts of one body are closed
// and only the outer silhouette gets a line.
//
// Limitations: the push is along each mesh's own axes from its bounds centre,
// exact for boxes and round shapes, rough for concave custom meshes; the
// rim's thickness on screen varies between 0.7 and 1 times PixelWidth with
// the angle of an edge.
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
    // Rim width in metres in the world, 0 to 0.5.
    float Width() const { return _width; }
    void SetWidth(float metres);
    // Rim width on screen in pixels of a 720-pixel-high picture (scaled with
    // the picture's height), 0 to 16.
    float PixelWidth() const { return _pixelWidth; }
    void SetPixelWidth(float pixels);
    // Metres every mesh grows by before the rim is drawn, 0 to 0.2.
    float Grow() const { return _grow; }
    void SetGrow(float metres);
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
    float _width = 0;
    float _pixelWidth = 2;
    float _grow = 0;
    OutlineMode _mode = OutlineMode::ThroughWalls;
    std::vector<Ref<MeshRenderer>> _renderers;
};

} // namespace arena
