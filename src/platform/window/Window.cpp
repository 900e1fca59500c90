/*
 * Opens the SDL window with its GL context, caches the drawable size and the paused and focused
 * flags, and boils SDL's event queue down to one summary per call. The constructor takes hold of
 * SDL video, then makes the surface, then the optional ImGui layer, and the destructor undoes
 * these in reverse. After construction the cached size and flags change only inside PollEvents, so
 * they are as fresh as the last call to it.
 */
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/render/Screenshot.h"
#include "platform/window/ImGuiLayer.h"

namespace arena {

Window::Window(const WindowSettings& settings) {
    GlContext::AcquireVideo(settings.context.offscreen);
    unsigned flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    try {
        // Out-of-range sizes are pulled to the nearest limit instead of failing: a width of 20
        // becomes 64, and 20000 becomes 16384.
        _surface = GlContext::Create(settings.title, std::clamp(settings.width, 64, 16384), std::clamp(settings.height, 64, 16384),
                                     flags, settings.context);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the hold on SDL
        // video has to be given back here.
        GlContext::ReleaseVideo();
        throw;
    }
    // The swap interval applies to the current GL context, so this has to follow the surface's
    // creation. A refusal is ignored and the window opens anyway.
    SetVsync(settings.vsync);
    UpdateSize();
    Log::Info("window {}x{} on '{}': {}", _width, _height, SDL_GetCurrentVideoDriver(), GlContext::Describe());
    if (settings.imgui) _gui = std::make_unique<ImGuiLayer>(_surface.window, _surface.context, _surface.gles);
}

bool Window::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto named = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as absent.
        return value && *value;
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

Window::~Window() {
    // The layer was built on this window and context, so it has to go while both still exist.
    _gui.reset();
    GlContext::Destroy(_surface);
    GlContext::ReleaseVideo();
}

void Window::UpdateSize() { SDL_GL_GetDrawableSize(_surface.window, &_width, &_height); }

WindowEvents Window::PollEvents() {
    WindowEvents out;
    SDL_Event e;
    // Compared with the state after the loop, so a pause and a resume within one call leave
    // pauseChanged false.
    const bool wasPaused = _paused, wasFocused = _focused;
    const int oldW = _width, oldH = _height;
    while (SDL_PollEvent(&e)) {
        ++out.count;
        if (_gui) _gui->ProcessEvent(e);
        for (auto& [id, listener] : _listeners) listener(e);
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: _paused = true; break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: _paused = false; break;
        case SDL_WINDOWEVENT:
            // This filters only the window's own bookkeeping; ImGui and the listeners have already
            // had the event.
            if (e.window.windowID != SDL_GetWindowID(_surface.window)) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: _paused = true; break;
            case SDL_WINDOWEVENT_RESTORED: _paused = false; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL can send both events for one resize; each simply reads the drawable size again.
            case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
            default: break;
            }
            break;
        default: break;
        }
    }
    out.paused = _paused;
    out.pauseChanged = _paused != wasPaused;
    out.focused = _focused;
    out.focusChanged = _focused != wasFocused;
    out.width = _width;
    out.height = _height;
    out.resized = _width != oldW || _height != oldH;
    return out;
}

int Window::AddEventListener(EventListener listener) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveEventListener(int id) {
    // Ids count upward and are not handed out again by removal, so an unknown or already removed
    // id erases nothing.
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_surface.window); }

bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive first (late frames tear instead of halving the rate), then plain.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_surface.window, _surface.context); }

bool Window::Screenshot(const std::string& path) const { return SaveScreenshot(Target(), path); }

} // namespace arena
