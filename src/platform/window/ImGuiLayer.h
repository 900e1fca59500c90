#pragma once
// Dear ImGui on an SDL window's GL context: the SDL2 and OpenGL3 backends,
// one ImGui context of its own, and the font atlas built from the game's
// texts. Each frame: BeginFrame() before any widget is drawn, EndFrame() after
// the scene was rendered, then swap.
#include <memory>
#include <string>

#include "platform/render/RenderTarget.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;
struct ImFont;

namespace arena {

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, void* glContext, bool gles);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Feeds one SDL event to ImGui (the SDL backend ignores finger events).
    void ProcessEvent(const SDL_Event& e);
    void BeginFrame();
    // Renders the frame's draw lists into `target` (its size is ImGui's
    // display size as the SDL window reports it).
    void EndFrame(const RenderTarget& target);

    // Rebuilds the font atlas with Latin-1 plus every character of utf8Text
    // (pass all the texts the interface will show: Chinese labels included).
    // pixelSize 8 to 128. Not between BeginFrame and EndFrame.
    void BuildFontAtlas(const std::string& utf8Text, float pixelSize = 24);
    ImFont* Font() const { return _font; }
    int AtlasWidth() const;
    int AtlasHeight() const;

    // ImGui wants the pointer / keyboard this frame (a widget is under it).
    bool WantsPointer() const;
    bool WantsKeyboard() const;

    ImGuiContext* Context() const { return _context; }

private:
    struct Ranges;
    ImGuiContext* _context = nullptr;
    std::unique_ptr<Ranges> _ranges;
    ImFont* _font = nullptr;
    bool _deviceReady = false;
    bool _inFrame = false;
};

} // namespace arena
