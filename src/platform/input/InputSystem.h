#pragma once
// Reads the window's SDL events and feeds the interface's pointer events
// (UiEventSystem) and the virtual input layer (Input.h):
//
//   fingers (SDL_FINGER*)       pointers 0..9 (lowest free slot per finger),
//                               at the normalised position x the screen size
//   left mouse button           pointer -1 (kMousePointer) with its drags,
//                               and the button "Fire" (F too); a press that
//                               captures the mouse is no "Fire"
//   right mouse button          the button "Aim"
//   W A S D, arrow keys         axes "Horizontal" and "Vertical": the stick
//                               at the walking cap (length kWalkingStick);
//                               with Shift held, at full deflection (running)
//   Space                       button "Jump"
//   C, left or right Ctrl       button "ShortJump"
//   mouse motion while captured Input::LookDelta, in screen pixels, as the
//   or with the right button    touch look area would report the drag, and
//   held                        Input::LookHeld while captured or held
//   Esc                         releases the capture; without one, asks the
//                               engine to quit
//   text, Backspace, Return     the focused InputField (movement keys are not
//                               read while a field has the focus)
//   window resized              Canvas::SetScreenSize (drawable pixels)
//   window focus lost           every finger, button and key released
//
// The game captures the mouse (SetMouseCaptured) when a left press lands on
// its view; fingers are never affected by the capture, so a touch-screen
// laptop takes both at once.
//
// Recording: with an InputRecorder attached, every event the system takes
// in (after the skips below) is written with its frame, and the screen size
// whenever it changes; an InputReplay feeds such events back through
// HandleEvent while the window's own events are muted (SetDevicesMuted).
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
// Keys are read by their position (scancodes), whatever the layout.
#include "platform/base/Math.h"
#include "platform/core/Engine.h"
#include "platform/input/FingerSlots.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace arena {

class ImGuiLayer;
class InputRecorder;
class UiEventSystem;
class Window;

class InputSystem final : public EngineSystem {
public:
    // The pointer id of the left mouse button in the event system.
    static constexpr int kMousePointer = -1;
    // Length of the movement keys' stick without Shift: the walking cap.
    static constexpr float kWalkingStick = 0.6f;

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

    // One SDL event (the window listener calls it; tests and replays too).
    void HandleEvent(const SDL_Event& e);

    // While muted, the window's events are dropped, sizes included (a replay
    // feeds the recorded events and screen sizes instead).
    void SetDevicesMuted(bool muted) { _muted = muted; }
    bool DevicesMuted() const { return _muted; }
    // Events taken in from now on are written to `recorder` (nullptr: stop);
    // it must outlive the system or be detached first.
    void SetRecorder(InputRecorder* recorder);

    // The engine's input system, or nullptr.
    static InputSystem* Current();

    // The screen in drawable pixels and in window units (mouse coordinates);
    // each 1 to 16384. Taken from the window when attached; otherwise both
    // start as Canvas::ScreenSize().
    void SetScreen(Vec2 pixels, Vec2 windowUnits);
    Vec2 ScreenPixels() const { return _pixels; }

    // Relative mouse mode for mouse look: motion becomes look delta,
    // Input::LookHeld is true, and new left presses no longer make pointer -1
    // (one already down still ends with its release). Returns false when SDL
    // refuses (no video, no pointer grab); the mode holds all the same.
    bool SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return _captured; }

    // Releases every finger, mouse button and key (focus loss).
    void ReleaseAll();
    int FingersDown() const { return _fingers.HeldCount(); }

    // Ends the input frame; the on-screen keyboard follows the focused text field.
    void Render() override;
    void Shutdown() override;

private:
    enum Role : unsigned char { kLeft, kRight, kDown, kUp, kJump, kFireKey, kShortJumpKey, kRunKey, kLeanLeftKey, kLeanRightKey, kDebugPanelKey, kRoleCount };

    UiEventSystem* Events() const;
    Vec2 FingerToScreen(float x, float y) const;
    Vec2 MouseToScreen(int x, int y) const;
    bool GuiWantsPointer() const;
    bool GuiWantsKeyboard() const;
    bool Skipped(const SDL_Event& e) const;
    void Dispatch(const SDL_Event& e);
    bool RoleHeld(int role) const;
    void ApplyLookHeld();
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
    bool _keyHeld[24] = {};
    bool _mouseOnUi = false; // pointer -1 is down in the event system
    bool _leftHeld = false;
    bool _rightHeld = false;
    bool _captured = false;
    bool _movedByKeys = false;
    bool _muted = false;
    InputRecorder* _recorder = nullptr;
    AxisId _horizontal, _vertical;
    ButtonId _jump, _fire, _aim, _shortJump, _leanLeft, _leanRight, _debugPanel;
    bool _textInputOn = false;
};

} // namespace arena
