#pragma once
// An off-screen GL context drawing into a framebuffer object of a given size
// (RGBA8 colour, 24-bit depth, 8-bit stencil): screenshots, tests and
// headless runs with pictures. By default it asks SDL for its "offscreen"
// video driver (EGL, no display server needed); if SDL video already runs on
// another driver, it makes a hidden window there instead.
//
// Limitations: no multisampling; the framebuffer is not shown anywhere.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTarget.h"
#include "platform/window/GlContext.h"

namespace arena {

class ImGuiLayer;

class HeadlessGl {
public:
    // Size in pixels, each 1 to 8192. Throws std::runtime_error when no GL
    // context can be made.
    HeadlessGl(int width, int height, ContextOptions options = {true, false, true}, bool imgui = false);
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    RenderTarget Target() const { return {_fbo, _width, _height}; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsGles() const { return _surface.gles; }
    // Version and renderer of the context.
    const std::string& Description() const { return _description; }

    void MakeCurrent();
    // Reallocates the framebuffer at a new size.
    void Resize(int width, int height);
    // Waits until GL has finished every command given so far.
    void Finish();

    // RGBA8 pixels, top row first.
    std::vector<unsigned char> ReadPixels() const;
    bool Screenshot(const std::string& path) const;

    // Dear ImGui drawing into the framebuffer, when asked for.
    ImGuiLayer* Gui() { return _gui.get(); }

private:
    void Allocate();
    void FreeTargets();

    GlSurface _surface;
    std::unique_ptr<ImGuiLayer> _gui;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width, _height;
    std::string _description;
};

} // namespace arena
