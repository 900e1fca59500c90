#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/Window.h"

namespace arena {

namespace {

struct KeyBinding {
    SDL_Scancode key;
    int role;
};

// Roles as in InputSystem::Role: 0 left, 1 right, 2 down, 3 up, 4 jump, 5 fire.
constexpr KeyBinding kBindings[] = {
    {SDL_SCANCODE_A, 0}, {SDL_SCANCODE_LEFT, 0}, {SDL_SCANCODE_D, 1}, {SDL_SCANCODE_RIGHT, 1},
    {SDL_SCANCODE_S, 2}, {SDL_SCANCODE_DOWN, 2}, {SDL_SCANCODE_W, 3}, {SDL_SCANCODE_UP, 3},
    {SDL_SCANCODE_SPACE, 4}, {SDL_SCANCODE_F, 5},
};
constexpr int kBindingCount = static_cast<int>(sizeof(kBindings) / sizeof(kBindings[0]));

Vec2 ClampSize(Vec2 v) { return glm::clamp(v, Vec2(1), Vec2(16384)); }

} // namespace

InputSystem::InputSystem(UiEventSystem* events)
    : _events(events), _horizontal(Input::Axis(Input::kHorizontal)), _vertical(Input::Axis(Input::kVertical)),
      _jump(Input::Button(Input::kJump)), _fire(Input::Button(Input::kFire)) {
    static_assert(kBindingCount <= static_cast<int>(sizeof(_keyHeld)));
    _pixels = _units = ClampSize(Canvas::ScreenSize());
}

InputSystem::~InputSystem() {
    DetachWindow();
    if (_captured && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void InputSystem::Shutdown() {
    ReleaseAll();
    DetachWindow();
}

void InputSystem::AttachWindow(Window& window) {
    DetachWindow();
    _window = &window;
    _listener = window.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
    RefreshWindowSize();
}

void InputSystem::DetachWindow() {
    if (_window) _window->RemoveEventListener(_listener);
    _window = nullptr;
    _listener = 0;
}

void InputSystem::SetScreen(Vec2 pixels, Vec2 windowUnits) {
    _pixels = ClampSize(pixels);
    _units = ClampSize(windowUnits);
}

void InputSystem::RefreshWindowSize() {
    if (!_window || !_window->Native()) return;
    int pw = 0, ph = 0, uw = 0, uh = 0;
    SDL_GL_GetDrawableSize(_window->Native(), &pw, &ph);
    SDL_GetWindowSize(_window->Native(), &uw, &uh);
    SetScreen(Vec2(pw, ph), Vec2(uw, uh));
    Canvas::SetScreenSize(_pixels);
}

bool InputSystem::SetMouseCaptured(bool captured) {
    // A left press already on the interface ends with its release as usual.
    _captured = captured;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0;
}

UiEventSystem* InputSystem::Events() const { return _events ? _events : UiEventSystem::Current(); }

Vec2 InputSystem::FingerToScreen(float x, float y) const { return Vec2(x * _pixels.x, (1.0f - y) * _pixels.y); }

Vec2 InputSystem::MouseToScreen(int x, int y) const {
    const Vec2 s = _pixels / _units;
    return Vec2(static_cast<float>(x) * s.x, _pixels.y - static_cast<float>(y) * s.y);
}

bool InputSystem::GuiWantsPointer() const {
    ImGuiLayer* gui = _window ? _window->Gui() : nullptr;
    return gui && gui->WantsPointer();
}

bool InputSystem::GuiWantsKeyboard() const {
    ImGuiLayer* gui = _window ? _window->Gui() : nullptr;
    return gui && gui->WantsKeyboard();
}

void InputSystem::ReleaseAll() {
    if (UiEventSystem* ev = Events()) ev->CancelAll();
    _fingers.Clear();
    _mouseOnUi = _leftHeld = _rightHeld = false;
    std::fill(std::begin(_keyHeld), std::end(_keyHeld), false);
    ApplyMovement();
    Input::SetButton(_jump, false);
    ApplyFire();
}

void InputSystem::ApplyMovement() {
    bool held[4] = {};
    bool any = false;
    for (int i = 0; i < kBindingCount; ++i)
        if (_keyHeld[i] && kBindings[i].role < 4) {
            held[kBindings[i].role] = true;
            any = true;
        }
    // Only the keys' own changes write: an idle keyboard leaves the touch
    // stick's value alone.
    if (!any && !_movedByKeys) return;
    Vec2 v(static_cast<float>(held[kRight]) - static_cast<float>(held[kLeft]),
           static_cast<float>(held[kUp]) - static_cast<float>(held[kDown]));
    const float len = glm::length(v);
    if (len > 1) v /= len;
    Input::SetAxis(_horizontal, v.x);
    Input::SetAxis(_vertical, v.y);
    _movedByKeys = any;
}

void InputSystem::ApplyFire() {
    bool key = false;
    for (int i = 0; i < kBindingCount; ++i) key = key || (_keyHeld[i] && kBindings[i].role == kFireKey);
    Input::SetButton(_fire, key || _leftHeld);
}

void InputSystem::OnKey(int scancode, bool down, bool repeat) {
    UiEventSystem* ev = Events();
    if (down && ev && ev->Focused()) {
        // A field being edited takes the keys; repeats count there.
        if (scancode == SDL_SCANCODE_BACKSPACE) ev->Backspace();
        else if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) ev->Submit();
        return;
    }
    if (down && (repeat || GuiWantsKeyboard())) return;
    bool changed = false;
    for (int i = 0; i < kBindingCount; ++i)
        if (kBindings[i].key == scancode && _keyHeld[i] != down) {
            _keyHeld[i] = down;
            changed = true;
        }
    if (!changed) return;
    ApplyMovement();
    bool jump = false;
    for (int i = 0; i < kBindingCount; ++i) jump = jump || (_keyHeld[i] && kBindings[i].role == kJump);
    Input::SetButton(_jump, jump);
    ApplyFire();
}

void InputSystem::OnWindowEvent(const SDL_Event& e) {
    if (_window && _window->Native() && e.window.windowID != SDL_GetWindowID(_window->Native())) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshWindowSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseAll(); break;
    default: break;
    }
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const int slot = _fingers.Press(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) return;
        if (UiEventSystem* ev = Events()) ev->PointerDown(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const int slot = _fingers.Find(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) return;
        if (UiEventSystem* ev = Events()) ev->PointerMove(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const int slot = _fingers.Release(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) return;
        if (UiEventSystem* ev = Events()) ev->PointerUp(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID || GuiWantsPointer()) return;
        if (e.button.button == SDL_BUTTON_LEFT) {
            _leftHeld = true;
            ApplyFire();
            if (!_captured && !_mouseOnUi)
                if (UiEventSystem* ev = Events()) {
                    ev->PointerDown(-1, MouseToScreen(e.button.x, e.button.y));
                    _mouseOnUi = true;
                }
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            _rightHeld = true;
        }
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        if (e.button.button == SDL_BUTTON_LEFT) {
            _leftHeld = false;
            ApplyFire();
            if (_mouseOnUi) {
                _mouseOnUi = false;
                if (UiEventSystem* ev = Events()) ev->PointerUp(-1, MouseToScreen(e.button.x, e.button.y));
            }
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            _rightHeld = false;
        }
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        if (_mouseOnUi)
            if (UiEventSystem* ev = Events()) ev->PointerMove(-1, MouseToScreen(e.motion.x, e.motion.y));
        if (_captured || _rightHeld) {
            const Vec2 s = _pixels / _units;
            Input::AddLookDelta(Vec2(static_cast<float>(e.motion.xrel) * s.x, -static_cast<float>(e.motion.yrel) * s.y));
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0); return;
    case SDL_TEXTINPUT:
        if (UiEventSystem* ev = Events(); ev && ev->Focused()) ev->TextInput(e.text.text);
        return;
    case SDL_WINDOWEVENT: OnWindowEvent(e); return;
    default: return;
    }
}

} // namespace arena
