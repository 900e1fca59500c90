/*
 * Runs the interface's frame: it brings the font atlas up to date, opens an ImGui frame, writes
 * the widgets, runs the overlays and closes the frame. Emit hands each collected widget to the
 * painter, which reports characters without a glyph back to the glyph set. That marks the set
 * pending, and the next Render rebuilds the atlas before its frame begins.
 */
#include "platform/uidraw/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include <imgui.h>

#include "platform/core/Resources.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/ImGuiLayer.h"

namespace arena {

UiRenderer::UiRenderer(ImGuiLayer& gui, RenderSystem& render) : _gui(gui), _render(render), _textures(render.Textures()) {}

void UiRenderer::SetAtlasPixelSize(float pixels) { _atlasPixelSize = std::clamp(pixels, 8.0f, 128.0f); }

void UiRenderer::BuildFontAtlas() {
    // The game's texts are gathered once. A configuration file that cannot be read, or no current
    // engine, just adds nothing; later builds rely on characters reported while drawing.
    if (!_collected) {
        _collected = true;
        _glyphs.AddJsonFile(Resources::AssetsDirectory() / "Configuration.json");
        if (Engine* e = Engine::TryCurrent()) _glyphs.AddSceneTexts(e->GetScene());
    }
    const auto start = std::chrono::steady_clock::now();
    _gui.BuildFontAtlas(_glyphs.AllText(), _atlasPixelSize);
    _lastBuildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    _glyphs.MarkBuilt();
    ++_atlasBuilds;
}

void UiRenderer::Render() {
    const RenderTarget& target = _render.Target();
    if (target.width <= 0 || target.height <= 0) return;
    // Must come before BeginFrame, as the atlas may not be rebuilt inside a frame.
    if (!_collected || _glyphs.Pending()) BuildFontAtlas();
    _gui.BeginFrame();
    Emit();
    // An overlay must not add or remove overlays while it runs, since both change the vector being
    // walked here.
    for (auto& [id, draw] : _overlays) draw();
    _gui.EndFrame(target);
    _textures.EndFrame();
}

void UiRenderer::Emit() {
    CollectDrawList(_items);
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    _stats = {};
    _stats.items = static_cast<int>(_items.size());
    _painter.Begin(list, Canvas::ScreenSize(), Vec2(display.x, display.y), _gui.Font(), &_glyphs);
    for (const UiDrawItem& item : _items) {
        // Set before the visibility tests, which use the painter's current clip.
        _painter.SetClip(item.clipped, item.clip);
        const Graphic& g = *item.graphic;
        // Compares the exact type, so a class derived from Image or Text matches neither branch
        // and is not drawn.
        if (typeid(g) == typeid(Image)) {
            if (!_painter.Visible(item.screenRect)) {
                ++_stats.skipped;
                continue;
            }
            const Image& image = static_cast<const Image&>(g);
            ImageShape shape = image.BuildShape(item.screenRect);
            const TextureInfo* texture = _textures.For(image);
            // Shape uvs run over the whole picture and are squeezed into its part of the atlas:
            // with u from 0.25 to 0.5, a shape u of 0.5 becomes 0.375.
            if (texture && texture->inAtlas)
                for (int i = 0; i < shape.count; ++i) shape.uvs[i] = texture->uvMin + shape.uvs[i] * (texture->uvMax - texture->uvMin);
            _painter.Shape(shape, texture ? texture->id : 0, item.color);
            ++_stats.images;
        } else if (typeid(g) == typeid(Text)) {
            const Text& text = static_cast<const Text&>(g);
            if (_painter.Text(text.GetText(), item.screenRect, text.GetAlignment(), text.FontSize() * item.scale.y, item.color,
                              text.ShrinkToFit()))
                ++_stats.texts;
            else
                ++_stats.skipped;
        }
    }
    _painter.End();
    _stats.vertices = list.VtxBuffer.Size;
    _stats.drawCommands = list.CmdBuffer.Size;
    _stats.glyphsWanted = _glyphs.Count();
}

int UiRenderer::AddOverlay(std::function<void()> draw) {
    const int id = _nextOverlay++;
    _overlays.emplace_back(id, std::move(draw));
    return id;
}

void UiRenderer::RemoveOverlay(int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(_overlays, [id](const auto& o) { return o.first == id; });
}

} // namespace arena
