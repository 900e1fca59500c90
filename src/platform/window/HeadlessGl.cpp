/*
 * Sets up a hidden window for its GL context, then draws into a framebuffer object of its own
 * instead of the window. Construction goes from video to surface to framebuffer to the optional
 * ImGui layer, and the destructor undoes it in reverse. Resize replaces the framebuffer while
 * keeping the context.
 */
#include "platform/window/HeadlessGl.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/Screenshot.h"
#include "platform/window/ImGuiLayer.h"

namespace arena {

HeadlessGl::HeadlessGl(int width, int height, ContextOptions options, bool imgui)
    : _width(std::clamp(width, 1, 8192)), _height(std::clamp(height, 1, 8192)) {
    GlContext::AcquireVideo(options.offscreen);
    try {
        // The window matches the framebuffer so that ImGui's display size does too.
        _surface = GlContext::Create("offscreen", _width, _height, SDL_WINDOW_HIDDEN, options);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the count taken above is given
        // back here.
        GlContext::ReleaseVideo();
        throw;
    }
    _description = GlContext::Describe();
    Allocate();
    if (imgui) _gui = std::make_unique<ImGuiLayer>(_surface.window, _surface.context, _surface.gles);
}

HeadlessGl::~HeadlessGl() {
    // The layer is released by hand because, as a member, it would otherwise outlive the context
    // and window destroyed below.
    _gui.reset();
    // GL deletes act on the current context, so this one must be current before the targets are
    // freed.
    MakeCurrent();
    FreeTargets();
    GlContext::Destroy(_surface);
    GlContext::ReleaseVideo();
}

void HeadlessGl::MakeCurrent() { SDL_GL_MakeCurrent(_surface.window, _surface.context); }

void HeadlessGl::Allocate() {
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    // One packed renderbuffer serves both depth and stencil, so it is attached at both points.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("off-screen framebuffer incomplete (status " + std::to_string(status) + ")");
    // The new framebuffer stays bound, with a matching viewport and opaque black contents.
    glViewport(0, 0, _width, _height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void HeadlessGl::FreeTargets() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zero marks a target as absent, so a repeated call deletes nothing.
    _fbo = _color = _depth = 0;
}

// A RenderTarget taken earlier holds the old framebuffer name and size, so callers must ask for
// Target() again afterwards.
void HeadlessGl::Resize(int width, int height) {
    MakeCurrent();
    FreeTargets();
    _width = std::clamp(width, 1, 8192);
    _height = std::clamp(height, 1, 8192);
    SDL_SetWindowSize(_surface.window, _width, _height);
    Allocate();
}

void HeadlessGl::Finish() { glFinish(); }

std::vector<unsigned char> HeadlessGl::ReadPixels() const { return arena::ReadPixels(Target()); }

bool HeadlessGl::Screenshot(const std::string& path) const { return SaveScreenshot(Target(), path); }

} // namespace arena
