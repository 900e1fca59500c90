/*
 * Shares SDL's video subsystem among several users by counting them, and makes a window together
 * with its GL context. Callers take AcquireVideo before Create, and call Destroy before
 * ReleaseVideo. Create tries desktop GL and then ES according to the options, gathering the error
 * text of each attempt.
 */
#include "platform/window/GlContext.h"

#include <stdexcept>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/base/Log.h"

namespace arena::GlContext {

namespace {
int g_videoUsers = 0;

void SetAttributes(bool gles) {
    // These attributes are global to SDL and are read when the window and context are made, so
    // they are reset and set anew before each attempt.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool TryCreate(GlSurface& s, const std::string& title, int width, int height, unsigned flags, bool gles, std::string& error) {
    SetAttributes(gles);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | SDL_WINDOW_OPENGL);
    if (!s.window) {
        // Appended rather than assigned, so that the final exception can name the failures of both
        // kinds.
        error += std::string(gles ? " ES 3.0 window: " : " GL 3.3 window: ") + SDL_GetError();
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error += std::string(gles ? " ES 3.0 context: " : " GL 3.3 core context: ") + SDL_GetError();
        // The window was made for this kind of context, so a further attempt starts with a new
        // one.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    s.gles = gles;
    return true;
}
} // namespace

void AcquireVideo(bool offscreen) {
    // The second test covers a video subsystem that was shut down elsewhere while the count is
    // still above zero.
    if (g_videoUsers == 0 || !SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL reads the hint while it picks a driver, so it must be set before the subsystem
        // starts.
        if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("SDL video does not start: ") + SDL_GetError());
    } else if (offscreen && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        Log::Info("SDL video already runs on '{}'; the off-screen context uses it", SDL_GetCurrentVideoDriver());
    }
    // Counted after the start succeeded; a caller that got the exception owes no ReleaseVideo.
    ++g_videoUsers;
}

void ReleaseVideo() {
    if (g_videoUsers <= 0) return;
    if (--g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

GlSurface Create(const std::string& title, int width, int height, unsigned windowFlags, const ContextOptions& options) {
    GlSurface s;
    std::string error;
    bool ok = false;
    if (!options.forceGles) ok = TryCreate(s, title, width, height, windowFlags, false, error);
    // With forceGles this is the single attempt, whatever allowGlesFallback says.
    if (!ok && (options.forceGles || options.allowGlesFallback)) ok = TryCreate(s, title, width, height, windowFlags, true, error);
    if (!ok) throw std::runtime_error("no GL context on video driver '" + std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "':" + error);
    SDL_GL_MakeCurrent(s.window, s.context);
    return s;
}

void Destroy(GlSurface& s) {
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    // Clearing the handles makes a second Destroy on the same surface do nothing.
    s = GlSurface{};
}

std::string Describe() {
    // glGetString gives null when it fails, for which "?" is shown.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

} // namespace arena::GlContext
