#pragma once
// SDL video start-up and GL context creation shared by Window and HeadlessGl.
#include <string>

struct SDL_Window;

namespace arena {

struct ContextOptions {
    bool offscreen = false;        // SDL's "offscreen" video driver (EGL, no display)
    bool forceGles = false;        // ask for OpenGL ES 3.0 straight away
    bool allowGlesFallback = true; // try ES 3.0 when desktop GL 3.3 core fails
};

// A window with a current GL context: desktop GL 3.3 core (24-bit depth,
// 8-bit stencil, double-buffered), or GLES 3.0 as asked or as the fallback.
struct GlSurface {
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
};

namespace GlContext {

// Starts SDL's video subsystem (counted: each call needs one ReleaseVideo).
// With offscreen, the offscreen driver is chosen unless video is already up.
// Throws std::runtime_error when SDL cannot start.
void AcquireVideo(bool offscreen);
void ReleaseVideo();

// Creates the window (SDL_WINDOW_OPENGL is added to `windowFlags`) and its
// context. Throws std::runtime_error naming SDL's error when neither context
// kind can be made.
GlSurface Create(const std::string& title, int width, int height, unsigned windowFlags, const ContextOptions& options);
void Destroy(GlSurface& surface);

// "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe ..." of the current context.
std::string Describe();

} // namespace GlContext
} // namespace arena
