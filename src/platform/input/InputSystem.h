#pragma once
// Reads the window's SDL events and feeds the interface's pointer events
// (UiEventSystem) and the virtual input layer (Input.h):
//
//   fingers (SDL_FINGER*)       pointers 0..9 (lowest free slot per finger),
//                               at the normalised position x the screen size
//   left mouse button           pointer -1 with its drags (a desktop's one
//                               finger), and the button "Fire"
//   W A S D, arrow keys         axes "Horizontal" and "Vertical": the unit
//                               circle, as the touch stick at full deflection
//   Space / F                   buttons "Jump" / "Fire"
//   right-button drag, or any   Input::LookDelta, in screen pixels, as the
//   motion while captured       touch look area would report the drag
//   text, Backspace, Return     the focused InputField (movement keys are not
//                               read while a field has the focus)
//   window resized              Canvas::SetScreenSize (drawable pixels)
//   window focus lost           every finger, button and key released
//
// Screen positions are pixels with the origin at the bottom-left (SDL's
// top-left is flipped). Mouse coordinates are window units, scaled to
// drawable pixels on high-density screens.
//
// Mouse events SDL makes up from touches, and touches it makes up from the
// mouse, are skipped: each device is read once. While the window's Dear
// ImGui wants the pointer or the keyboard (a debug panel under the mouse, a
// focused ImGui text box), presses go to ImGui only; releases always come
// through, so nothing stays held.
//
// At the end of every engine frame (the Render stage) the system calls
// Input::EndFrame, so button edges and the look delta live for one frame.
//
// Cost: work only per event; no allocation on the event path.
//
// Limitations: one window; at most 10 fingers (more are ignored, like the
// event system's pointer slots); "Fire" follows the left button wherever it
// is pressed, over a widget or not; no gamepads, scroll wheel, key remapping
// or middle button; fingers from several touch devices share the slots.
#include "platform/base/Math.h"
#include "platform/core/Engine.h"
#include "platform/input/FingerSlots.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace arena {

class ImGuiLayer;
class UiEventSystem;
class Window;

class InputSystem final : public EngineSystem {
public:
    // Pointer events go to `events`, or, when nullptr, to the engine's
    // UiEventSystem at the time of each event.
    explicit InputSystem(UiEventSystem* events = nullptr);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Listens to the window's events (the window must outlive the system or
    // be detached first), takes its sizes and sets the canvases' screen size.
    void AttachWindow(Window& window);
    void DetachWindow();

    // One SDL event (the window listener calls it; tests may too).
    void HandleEvent(const SDL_Event& e);

    // The screen in drawable pixels and in window units (mouse coordinates);
    // each 1 to 16384. Taken from the window when attached; otherwise both
    // start as Canvas::ScreenSize().
    void SetScreen(Vec2 pixels, Vec2 windowUnits);
    Vec2 ScreenPixels() const { return _pixels; }

    // Relative mouse mode for mouse look: motion becomes look delta and new
    // left presses no longer make pointer -1 (one already down still ends
    // with its release). Returns false when SDL refuses (no video, no
    // pointer grab); motion still counts as look then.
    bool SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return _captured; }

    // Releases every finger, mouse button and key (focus loss).
    void ReleaseAll();
    int FingersDown() const { return _fingers.HeldCount(); }

    void Render() override { Input::EndFrame(); }
    void Shutdown() override;

private:
    enum Role : unsigned char { kLeft, kRight, kDown, kUp, kJump, kFireKey, kRoleCount };

    UiEventSystem* Events() const;
    Vec2 FingerToScreen(float x, float y) const;
    Vec2 MouseToScreen(int x, int y) const;
    bool GuiWantsPointer() const;
    bool GuiWantsKeyboard() const;
    void OnKey(int scancode, bool down, bool repeat);
    void OnWindowEvent(const SDL_Event& e);
    void RefreshWindowSize();
    void ApplyMovement();
    void ApplyFire();

    UiEventSystem* _events;
    Window* _window = nullptr;
    int _listener = 0;
    FingerSlots _fingers;
    Vec2 _pixels{1920, 1080};
    Vec2 _units{1920, 1080};
    // Per key binding: held now (two keys may share a role).
    bool _keyHeld[16] = {};
    bool _mouseOnUi = false; // pointer -1 is down in the event system
    bool _leftHeld = false;
    bool _rightHeld = false;
    bool _captured = false;
    bool _movedByKeys = false;
    AxisId _horizontal, _vertical;
    ButtonId _jump, _fire;
};

} // namespace arena
