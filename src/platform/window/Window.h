#pragma once
// The game's window: an SDL2 window with a GL context (desktop GL 3.3 core,
// or GLES 3.0 when that fails), Dear ImGui initialised on it, the event pump,
// and buffer swaps. Game code reaches SDL's raw events only through event
// listeners (the input layer), never by including SDL itself.
//
// Limitations: one window per process; no multi-monitor handling; the GL
// context lives on the thread that made the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTarget.h"
#include "platform/window/GlContext.h"

union SDL_Event;

namespace arena {

class ImGuiLayer;

struct WindowSettings {
    std::string title = "Nextbot Arena";
    int width = 1280;  // window size in screen units, 64 to 16384
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false; // desktop-sized borderless
    bool hidden = false;
    bool imgui = true;       // initialise Dear ImGui on the window
    ContextOptions context;
};

// What one PollEvents call saw.
struct WindowEvents {
    bool quit = false;          // the user or the system asked to close
    bool pauseChanged = false;  // went to the background or came back
    bool paused = false;        // current state, valid whatever pauseChanged says
    bool focusChanged = false;
    bool focused = true;
    bool resized = false;       // the drawable size changed (see width/height)
    int width = 0;              // drawable size in pixels after the events
    int height = 0;
    int count = 0;              // events handled
};

class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Throws std::runtime_error when SDL or every context kind fails.
    explicit Window(const WindowSettings& settings = {});
    // Whether a window can be seen: a display is named in the environment
    // (DISPLAY or WAYLAND_DISPLAY on Linux) or SDL_VIDEODRIVER picks a video
    // driver. Asks SDL nothing, so it prints nothing. Elsewhere always true.
    static bool DisplayAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending SDL event: ImGui sees it first, then each
    // listener in the order added, then the window's own bookkeeping.
    WindowEvents PollEvents();
    // Listeners get every raw event; returns an id for RemoveEventListener.
    // Do not add or remove listeners from inside a listener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    void SwapBuffers();
    // Returns false when the driver refuses the swap interval.
    bool SetVsync(bool on);
    void MakeCurrent();

    // Drawable size in pixels (differs from the window size on high-DPI screens).
    int Width() const { return _width; }
    int Height() const { return _height; }
    RenderTarget Target() const { return {0, _width, _height}; }
    bool IsGles() const { return _surface.gles; }
    bool Paused() const { return _paused; }
    bool Focused() const { return _focused; }

    // Dear ImGui on this window, or nullptr when settings.imgui was false.
    ImGuiLayer* Gui() { return _gui.get(); }
    SDL_Window* Native() const { return _surface.window; }
    void* NativeContext() const { return _surface.context; }

    bool Screenshot(const std::string& path) const;

private:
    void UpdateSize();

    GlSurface _surface;
    std::unique_ptr<ImGuiLayer> _gui;
    std::vector<std::pair<int, EventListener>> _listeners;
    int _nextListener = 1;
    int _width = 0, _height = 0;
    bool _paused = false;
    bool _focused = true;
};

} // namespace arena
