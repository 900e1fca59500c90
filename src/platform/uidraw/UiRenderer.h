#pragma once
// Draws the interface: an engine system whose Render stage, after the 3D
// scene, runs one Dear ImGui frame on the window's ImGuiLayer. It walks the
// enabled root canvases in sort order and their widgets in draw order (the
// widget layer's CollectDrawList: later siblings and children on top,
// inactive objects left out, CanvasGroup opacity multiplied in, RectMask
// clips), and writes them into ImGui's background draw list:
//   Image  a quad, or the fan of a partial Radial360 fill; Horizontal and
//          Vertical fills are shorter quads. Pictures come from the render
//          system's TextureCache (ImTextureID = GL texture id); no picture
//          draws the colour.
//   Text   lines placed in the widget's rect by its alignment, in its colour
//          and effective alpha, with the font atlas at the canvas's scale.
// Then the overlays run (ImGui windows such as a debug panel, on top of the
// widgets) and the frame is rendered into the render system's target.
//
// Add the system after the RenderSystem: systems render in the order added.
//
// The font atlas holds Latin-1 plus the characters of the game's texts:
// before the first frame the renderer collects the string values of
// <assets>/Configuration.json and every Text widget in the scene, shown or
// hidden, plus whatever was added to Glyphs(). A character drawn later
// without a glyph shows '?' for that frame and the atlas is rebuilt with it
// before the next one (each character is asked for once).
//
// Cost per frame: the draw-list walk, a pointer look-up per picture, one
// pass over each text's characters, and ImGui's own work; no allocation in
// steady state. Widgets wholly outside the screen or their mask are skipped.
//
// Limitations: one font (Text::Font() is not used); no word wrapping, rich
// text, best fit or outlines; the Transform's rotation is not drawn;
// pictures are stretched to the rect (no aspect keeping, nine-slicing or
// tiling); no custom materials; the atlas rebuild costs a frame hitch (see
// LastAtlasBuildMs).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiTree.h"
#include "platform/uidraw/UiGlyphs.h"
#include "platform/uidraw/UiPainter.h"
#include "platform/uidraw/UiTextures.h"

namespace arena {

class ImGuiLayer;
class RenderSystem;

// What the last frame drew.
struct UiDrawStats {
    int items = 0;         // visible widgets walked
    int images = 0;        // drawn Images
    int texts = 0;         // drawn Texts
    int skipped = 0;       // outside the screen or their mask
    int vertices = 0;      // in the background draw list after the widgets
    int drawCommands = 0;
    std::size_t glyphsWanted = 0; // characters asked of the atlas so far
};

class UiRenderer final : public EngineSystem {
public:
    // Both must outlive the system.
    UiRenderer(ImGuiLayer& gui, RenderSystem& render);

    // Raster size of the atlas glyphs in pixels, 8 to 128; default 40. Text
    // drawn larger is scaled up from it. Takes effect at the next build.
    float AtlasPixelSize() const { return _atlasPixelSize; }
    void SetAtlasPixelSize(float pixels);

    UiGlyphs& Glyphs() { return _glyphs; }
    // Builds the atlas now from the game's texts (see above). Must not be
    // called inside an ImGui frame.
    void BuildFontAtlas();
    int AtlasBuilds() const { return _atlasBuilds; }
    double LastAtlasBuildMs() const { return _lastBuildMs; }

    // One frame: atlas growth, BeginFrame, Emit, overlays, EndFrame.
    void Render() override;
    // Writes the widgets into the current ImGui frame's background list, for
    // a caller that runs the ImGui frame itself.
    void Emit();

    // Draw code run inside the frame after the widgets (ImGui windows).
    int AddOverlay(std::function<void()> draw);
    void RemoveOverlay(int id);

    const UiDrawStats& Stats() const { return _stats; }

private:
    ImGuiLayer& _gui;
    RenderSystem& _render;
    UiGlyphs _glyphs;
    UiTextures _textures;
    UiPainter _painter;
    std::vector<UiDrawItem> _items;
    std::vector<std::pair<int, std::function<void()>>> _overlays;
    int _nextOverlay = 1;
    UiDrawStats _stats;
    float _atlasPixelSize = 40;
    bool _collected = false;
    int _atlasBuilds = 0;
    double _lastBuildMs = 0;
};

} // namespace arena
