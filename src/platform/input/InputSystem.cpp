/*
 * Turns SDL events into the game's axes, buttons and look movement, and into pointer, key and text
 * calls on the UI event system. Events arrive from the attached window's listener or by a direct
 * call to HandleEvent, which filters them, shows the accepted ones to the recorder and dispatches
 * them. Dispatch keeps track of held fingers, mouse buttons and keys, and the Apply methods derive
 * Input values from that state, so several sources can hold one button. Positions are mapped with
 * the sizes last given to SetScreen. Losing focus or shutting down releases what is held.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/TextEntry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/Window.h"

namespace arena {

namespace {

// Ties one key to one role. Several rows may share a role, and a row's index in kBindings is also
// its index in _keyHeld.
struct KeyBinding {
    SDL_Scancode key;
    int role;
};

// Roles as in InputSystem::Role: 0 left, 1 right, 2 down, 3 up, 4 jump,
// 5 fire, 6 short jump, 7 run, 8 lean left, 9 lean right, 10 debug panel.
constexpr KeyBinding kBindings[] = {
    {SDL_SCANCODE_A, 0},     {SDL_SCANCODE_LEFT, 0},   {SDL_SCANCODE_D, 1},      {SDL_SCANCODE_RIGHT, 1},
    {SDL_SCANCODE_S, 2},     {SDL_SCANCODE_DOWN, 2},   {SDL_SCANCODE_W, 3},      {SDL_SCANCODE_UP, 3},
    {SDL_SCANCODE_SPACE, 4}, {SDL_SCANCODE_F, 5},      {SDL_SCANCODE_C, 6},      {SDL_SCANCODE_LCTRL, 6},
    {SDL_SCANCODE_RCTRL, 6}, {SDL_SCANCODE_LSHIFT, 7}, {SDL_SCANCODE_RSHIFT, 7}, {SDL_SCANCODE_Q, 8},
    {SDL_SCANCODE_E, 9},     {SDL_SCANCODE_F1, 10},
};
constexpr int kBindingCount = static_cast<int>(sizeof(kBindings) / sizeof(kBindings[0]));

// The lower bound of 1 keeps the divisions by _units from dividing by zero when a window reports a
// size of 0.
Vec2 ClampSize(Vec2 v) { return glm::clamp(v, Vec2(1), Vec2(16384)); }

} // namespace

InputSystem::InputSystem(UiEventSystem* events)
    : _events(events), _horizontal(Input::Axis(Input::kHorizontal)), _vertical(Input::Axis(Input::kVertical)),
      _jump(Input::Button(Input::kJump)), _fire(Input::Button(Input::kFire)), _aim(Input::Button(Input::kAim)),
      _shortJump(Input::Button(Input::kShortJump)), _leanLeft(Input::Button(Input::kLeanLeft)),
      _leanRight(Input::Button(Input::kLeanRight)), _debugPanel(Input::Button(Input::kDebugPanel)) {
    // _keyHeld needs one slot per row of kBindings. Adding more rows than it can hold stops the
    // build here instead of writing past its end.
    static_assert(kBindingCount <= static_cast<int>(sizeof(_keyHeld)));
    // With equal sizes the mouse scale is 1 until SetScreen supplies real ones.
    _pixels = _units = ClampSize(Canvas::ScreenSize());
}

InputSystem* InputSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

// The listener holds `this`, so it has to go before the object does. SDL's video part may already
// be shut down by now, hence the check before touching the mouse mode.
InputSystem::~InputSystem() {
    DetachWindow();
    if (_captured && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// Releases first, so no button or pointer press stays down after the system stops. The
// destructor's own DetachWindow then finds no window and does nothing.
void InputSystem::Shutdown() {
    ReleaseAll();
    DetachWindow();
}

// Drops the previous window first, so at most one listener feeds this object.
void InputSystem::AttachWindow(Window& window) {
    DetachWindow();
    _window = &window;
    // _muted is tested here and not in HandleEvent, so it silences the live window while events
    // passed straight to HandleEvent, as InputReplay does, still work.
    _listener = window.AddEventListener([this](const SDL_Event& e) {
        if (!_muted) HandleEvent(e);
    });
    RefreshWindowSize();
}

void InputSystem::DetachWindow() {
    if (_window) _window->RemoveEventListener(_listener);
    _window = nullptr;
    _listener = 0;
}

// Stores the sizes and passes the clamped values to the recorder. It does not touch the Canvas:
// RefreshWindowSize and InputReplay::Deliver set that size themselves.
void InputSystem::SetScreen(Vec2 pixels, Vec2 windowUnits) {
    _pixels = ClampSize(pixels);
    _units = ClampSize(windowUnits);
    if (_recorder) _recorder->Screen(_pixels, _units);
}

// The current screen is handed over at once, so a recording has the sizes its positions depend on
// even if the window never changes. Null ends the recording.
void InputSystem::SetRecorder(InputRecorder* recorder) {
    _recorder = recorder;
    if (_recorder) _recorder->Screen(_pixels, _units);
}

// Drawable pixels and window units differ on high-density displays, for example 2560x1440 pixels
// for a 1280x720 window. Both are needed, because SDL gives mouse positions in window units.
void InputSystem::RefreshWindowSize() {
    if (!_window || !_window->Native()) return;
    int pw = 0, ph = 0, uw = 0, uh = 0;
    SDL_GL_GetDrawableSize(_window->Native(), &pw, &ph);
    SDL_GetWindowSize(_window->Native(), &uw, &uh);
    SetScreen(Vec2(pw, ph), Vec2(uw, uh));
    Canvas::SetScreenSize(_pixels);
}

// The captured state and the look button change even without SDL video. The result only tells
// whether SDL switched its relative mouse mode.
bool InputSystem::SetMouseCaptured(bool captured) {
    // A left press already on the interface ends with its release as usual.
    if (_captured != captured) Log::Debug("input: mouse {}", captured ? "captured: it looks" : "released");
    _captured = captured;
    ApplyLookHeld();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0;
}

UiEventSystem* InputSystem::Events() const { return _events ? _events : UiEventSystem::Current(); }

// SDL's finger y grows downwards from the top, screen y upwards from the bottom. On a 1280x720
// screen, (0.25, 0.25) becomes (320, 540).
Vec2 InputSystem::FingerToScreen(float x, float y) const { return Vec2(x * _pixels.x, (1.0f - y) * _pixels.y); }

// Scales window units to pixels and flips y. With 2560x1440 pixels and 1280x720 units the scale is
// 2, so (640, 90) becomes (1280, 1260).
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

// The held state is cleared before the Apply calls, as they compute from it. _captured is kept, so
// a captured mouse still looks around afterwards.
void InputSystem::ReleaseAll() {
    if (UiEventSystem* ev = Events()) ev->CancelAll();
    _fingers.Clear();
    _mouseOnUi = _leftHeld = _rightHeld = false;
    std::fill(std::begin(_keyHeld), std::end(_keyHeld), false);
    ApplyMovement();
    Input::SetButton(_jump, false);
    Input::SetButton(_shortJump, false);
    Input::SetButton(_aim, false);
    Input::SetButton(_leanLeft, false);
    Input::SetButton(_leanRight, false);
    Input::SetButton(_debugPanel, false);
    ApplyFire();
    ApplyLookHeld();
}

// Looks through all rows because a role can have several keys: letting go of the left Ctrl key
// while C is down leaves the short jump held.
bool InputSystem::RoleHeld(int role) const {
    for (int i = 0; i < kBindingCount; ++i)
        if (_keyHeld[i] && kBindings[i].role == role) return true;
    return false;
}

// Either source is enough, so releasing the right button does not end looking while the mouse is
// captured.
void InputSystem::ApplyLookHeld() { Input::SetLookHeld(_captured || _rightHeld); }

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
    // Opposite keys cancel out to 0.
    Vec2 v(static_cast<float>(held[kRight]) - static_cast<float>(held[kLeft]),
           static_cast<float>(held[kUp]) - static_cast<float>(held[kDown]));
    const float len = glm::length(v);
    // Keeps diagonals as fast as straight moves: up and right give (1, 1), length 1.41, which
    // becomes about (0.71, 0.71). A zero vector is not divided.
    if (len > 1) v /= len;
    if (!RoleHeld(kRunKey)) v *= kWalkingStick;
    Input::SetAxis(_horizontal, v.x);
    Input::SetAxis(_vertical, v.y);
    // When the last movement key goes up, `any` is false but the flag is still set, so 0 is
    // written once. After that the early return above applies.
    _movedByKeys = any;
    Log::Debug("input: keys put the stick at ({:.2f}, {:.2f})", v.x, v.y);
}

// Computed from both sources, so releasing the mouse button does not stop fire while its key is
// still down, and the other way round.
void InputSystem::ApplyFire() { Input::SetButton(_fire, RoleHeld(kFireKey) || _leftHeld); }

void InputSystem::OnKey(int scancode, bool down, bool repeat) {
    UiEventSystem* ev = Events();
    // Only presses stop here. Releases go on to the code below, so a key that was down when the
    // field took focus does not stay held.
    if (down && ev && ev->Focused()) {
        // A field being edited takes the keys; repeats count there.
        if (scancode == SDL_SCANCODE_BACKSPACE) ev->Backspace();
        else if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) ev->Submit();
        return;
    }
    // Besides saving work, this keeps a held Escape from first freeing the mouse and then, on its
    // repeat, asking the engine to quit.
    if (down && repeat) return;
    if (down && scancode == SDL_SCANCODE_ESCAPE) {
        if (_captured) SetMouseCaptured(false);
        else if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
        return;
    }
    // Stays false for keys without a binding, and for the release of a key whose press went to a
    // text field, so the Input values are written only on a real change.
    bool changed = false;
    for (int i = 0; i < kBindingCount; ++i)
        if (kBindings[i].key == scancode && _keyHeld[i] != down) {
            _keyHeld[i] = down;
            changed = true;
        }
    if (!changed) return;
    ApplyMovement();
    Input::SetButton(_jump, RoleHeld(kJump));
    Input::SetButton(_shortJump, RoleHeld(kShortJumpKey));
    Input::SetButton(_leanLeft, RoleHeld(kLeanLeftKey));
    Input::SetButton(_leanRight, RoleHeld(kLeanRightKey));
    Input::SetButton(_debugPanel, RoleHeld(kDebugPanelKey));
    ApplyFire();
}

// Handles size changes, which HandleEvent later keeps from the recorder, and focus loss. With a
// window attached, events of other windows are ignored.
void InputSystem::OnWindowEvent(const SDL_Event& e) {
    if (_window && _window->Native() && e.window.windowID != SDL_GetWindowID(_window->Native())) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshWindowSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseAll(); break;
    default: break;
    }
}

// Decides which events are neither recorded nor dispatched. SDL can make mouse events out of
// touches and touches out of mouse events; dropping both copies keeps one action from counting
// twice.
bool InputSystem::Skipped(const SDL_Event& e) const {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    // Only the press is withheld when the debug GUI wants the pointer. Releases always pass, so a
    // button pressed earlier cannot get stuck. Keys follow the same rule.
    case SDL_MOUSEBUTTONDOWN: return e.button.which == SDL_TOUCH_MOUSEID || GuiWantsPointer();
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_KEYDOWN: {
        const UiEventSystem* ev = Events();
        // A focused text field of the game comes before the debug GUI's claim on the keyboard.
        return !(ev && ev->Focused()) && GuiWantsKeyboard();
    }
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return false;
    case SDL_WINDOWEVENT:
        return (_window && _window->Native() && e.window.windowID != SDL_GetWindowID(_window->Native())) ||
               e.window.event != SDL_WINDOWEVENT_FOCUS_LOST;
    default: return true;
    }
}

// The order matters: size changes must be acted on although Skipped drops them, and the recorder
// sees just what passed the filter, before Dispatch acts on it. OnWindowEvent has already done all
// there is to do for window events, so they are not dispatched.
void InputSystem::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) OnWindowEvent(e); // sizes are no input: the screen is recorded instead
    if (Skipped(e)) return;
    if (_recorder) _recorder->Event(e);
    if (e.type != SDL_WINDOWEVENT) Dispatch(e);
}

void InputSystem::Dispatch(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN: {
        const int slot = _fingers.Press(e.tfinger.touchId, e.tfinger.fingerId);
        // Without a slot there is no pointer number to give the interface, so the finger is left
        // out.
        if (slot < 0) return;
        // The button goes down and straight back to what its own key says, so the tap counts as a
        // press without staying held. A fourth finger makes the count 4 and does not trigger it
        // again.
        if (_fingers.HeldCount() == 3) { // a three-finger tap: one press of the debug panel button
            Input::SetButton(_debugPanel, true);
            Input::SetButton(_debugPanel, RoleHeld(kDebugPanelKey));
        }
        if (UiEventSystem* ev = Events()) ev->PointerDown(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_FINGERMOTION: {
        const int slot = _fingers.Find(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) return;
        if (UiEventSystem* ev = Events()) ev->PointerMove(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_FINGERUP: {
        const int slot = _fingers.Release(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) return;
        if (UiEventSystem* ev = Events()) ev->PointerUp(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
        return;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button == SDL_BUTTON_LEFT) {
            // PointerDown can run interface code that captures the mouse, so the state before it
            // is remembered. If it goes from free to captured during this press, _leftHeld stays
            // false and nothing is fired; in the other cases the press fires.
            const bool wasCaptured = _captured;
            if (!_captured && !_mouseOnUi)
                if (UiEventSystem* ev = Events()) {
                    // Set before the call, so if a handler leads to ReleaseAll, the flag cleared
                    // there stays cleared.
                    _mouseOnUi = true;
                    ev->PointerDown(kMousePointer, MouseToScreen(e.button.x, e.button.y));
                }
            // The press that made the game capture the mouse only captures.
            if (wasCaptured || !_captured) {
                _leftHeld = true;
                ApplyFire();
            }
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            _rightHeld = true;
            Input::SetButton(_aim, true);
            ApplyLookHeld();
        }
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.button == SDL_BUTTON_LEFT) {
            _leftHeld = false;
            ApplyFire();
            // Depends on the press and not on _captured, so a press that began on the interface
            // gets its release even if the mouse was captured in between.
            if (_mouseOnUi) {
                _mouseOnUi = false;
                if (UiEventSystem* ev = Events()) ev->PointerUp(kMousePointer, MouseToScreen(e.button.x, e.button.y));
            }
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            _rightHeld = false;
            Input::SetButton(_aim, false);
            ApplyLookHeld();
        }
        return;
    }
    case SDL_MOUSEMOTION: {
        if (_mouseOnUi)
            if (UiEventSystem* ev = Events()) ev->PointerMove(kMousePointer, MouseToScreen(e.motion.x, e.motion.y));
        if (_captured || _rightHeld) {
            // Scales the motion to pixels and turns y upwards: at a scale of 2, a motion of (10,
            // 5) adds (20, -10).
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
    default: return;
    }
}

void InputSystem::Render() {
    // The phone's keyboard (and typed text) while a field is edited.
    const UiEventSystem* ev = Events();
    const bool want = ev && ev->Focused();
    // Acts only when the wish changes. If SDL video is not up, _textInputOn keeps its old value
    // and the switch is tried again at the next Render.
    if (want != _textInputOn && SDL_WasInit(SDL_INIT_VIDEO)) {
        ShowTextEntry(want);
        _textInputOn = want;
    }
    Input::EndFrame();
}

} // namespace arena
