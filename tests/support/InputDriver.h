#pragma once
// Plays a user's hands on a headless match: SDL events as the window would
// send them (keys, the mouse, fingers) handed to the InputSystem, at screen
// positions in pixels (origin bottom-left, like the interface's), and where a
// widget is on the screen so a test can press it as a player would.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/base/Math.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

class InputDriver {
public:
    explicit InputDriver(arena::InputSystem& input) : _input(input) { Sync(); }

    void Key(SDL_Scancode key, bool down) {
        Sync();
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        _input.HandleEvent(e);
    }
    void MouseButton(Uint8 button, bool down, arena::Vec2 screen) {
        Sync();
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = static_cast<int>(screen.x);
        e.button.y = static_cast<int>(_input.ScreenPixels().y - screen.y);
        _input.HandleEvent(e);
    }
    // A left press and release on the same spot.
    void Click(arena::Vec2 screen) {
        MouseButton(SDL_BUTTON_LEFT, true, screen);
        MouseButton(SDL_BUTTON_LEFT, false, screen);
    }
    // Relative motion in window units (+x right, +y down, as SDL reports it).
    void MouseMotion(int xrel, int yrel) {
        Sync();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        const arena::Vec2 centre = _input.ScreenPixels() / 2.0f;
        e.motion.x = static_cast<int>(centre.x);
        e.motion.y = static_cast<int>(centre.y);
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        _input.HandleEvent(e);
    }
    void Finger(Uint32 type, SDL_FingerID finger, arena::Vec2 screen) {
        Sync();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        const arena::Vec2 size = _input.ScreenPixels();
        e.tfinger.x = screen.x / size.x;
        e.tfinger.y = 1 - screen.y / size.y;
        _input.HandleEvent(e);
    }
    // A finger's tap: down and up on the same spot.
    void Tap(SDL_FingerID finger, arena::Vec2 screen) {
        Finger(SDL_FINGERDOWN, finger, screen);
        Finger(SDL_FINGERUP, finger, screen);
    }

    // The middle of a widget on the screen (the canvases laid out first).
    static arena::Vec2 ScreenCentre(const arena::GameObject& widget) {
        arena::Canvas::ForceUpdateCanvases();
        const arena::RectTransform* rect = arena::RectTransform::Of(&widget);
        return rect ? rect->ScreenRect().Center() : arena::Vec2(-1);
    }

    // The widget named `name` at any depth under `root` (active or not), or nullptr.
    static arena::GameObject* FindWidget(const arena::GameObject& root, const std::string& name) {
        for (const arena::Transform* child : root.GetTransform().Children()) {
            if (child->Owner()->Name() == name) return child->Owner();
            if (arena::GameObject* found = FindWidget(*child->Owner(), name)) return found;
        }
        return nullptr;
    }

    // The centre of the widget named `name` under `root`, checked to be what a
    // click there hits (the widget or one of its children).
    static arena::Vec2 Reachable(arena::GameObject* root, const char* name) {
        arena::GameObject* widget = root ? FindWidget(*root, name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        if (!widget) return arena::Vec2(-1);
        const arena::Vec2 at = ScreenCentre(*widget);
        const arena::GameObject* hit = arena::UiEventSystem::Current()->Raycast(at);
        bool inside = false;
        for (const arena::Transform* t = hit ? &hit->GetTransform() : nullptr; t && !inside; t = t->Parent()) inside = t->Owner() == widget;
        EXPECT_TRUE(inside) << "a click on " << name << " lands on " << (hit ? hit->Name() : std::string("nothing"));
        return at;
    }

    arena::InputSystem& System() { return _input; }

private:
    // The window is the canvases' screen, one pixel a window unit (a
    // screenshot may have resized it).
    void Sync() {
        const arena::Vec2 screen = arena::Canvas::ScreenSize();
        if (screen != _input.ScreenPixels()) _input.SetScreen(screen, screen);
    }

    arena::InputSystem& _input;
};
