#pragma once
// The virtual input layer the game reads: named axes (-1..1), named buttons
// with this frame's press and release edges, and the look delta of the
// frame. Sources write it: the InputSystem from the keyboard and mouse, the
// touch joystick through SetAxis, bots and tests directly. Readers look a
// name up once (AxisId / ButtonId) and read by id every frame; the name
// overloads hash the name on each call.
//
// An axis holds the last value written to it: the keyboard writes when its
// keys change, the joystick while it tracks a finger and once more (0) when
// the finger lifts, so neither overwrites the other while idle.
//
// Edges and the look delta belong to one frame: EndFrame clears them. The
// InputSystem calls it at the end of every engine frame; a run without one
// calls it itself.
//
// Limitations: at most kMaxAxes axes and kMaxButtons buttons per process
// (registration beyond that returns an invalid id, whose reads give 0 and
// whose writes do nothing); no smoothing or dead zone; names are
// case-sensitive; main thread only.
#include <cstdint>
#include <string_view>

#include "platform/base/Math.h"

namespace arena {

struct AxisId {
    int index = -1;
    bool Valid() const { return index >= 0; }
};

struct ButtonId {
    int index = -1;
    bool Valid() const { return index >= 0; }
};

namespace Input {

inline constexpr int kMaxAxes = 32;
inline constexpr int kMaxButtons = 32;

// The names the keyboard, the mouse and the touch controls use.
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kAim = "Aim";
inline constexpr std::string_view kShortJump = "ShortJump";
// Held to lean (Q, E).
inline constexpr std::string_view kLeanLeft = "LeanLeft";
inline constexpr std::string_view kLeanRight = "LeanRight";
// Pressed to open or close the debug panel (F1, or a third finger down).
inline constexpr std::string_view kDebugPanel = "DebugPanel";

// Registers the name on first use (allocates once); the id stays valid for
// the life of the process, through Reset.
AxisId Axis(std::string_view name);
ButtonId Button(std::string_view name);
// Id of an already registered name, or an invalid id; never registers.
AxisId FindAxis(std::string_view name);
ButtonId FindButton(std::string_view name);

// -1 to 1; an invalid id or an unknown name reads 0.
float GetAxis(AxisId id);
float GetAxis(std::string_view name);
// Clamped to -1..1.
void SetAxis(AxisId id, float value);
void SetAxis(std::string_view name, float value);

// Held now; went down this frame; went up this frame. A press and release
// within one frame shows both edges with GetButton false.
bool GetButton(ButtonId id);
bool GetButtonDown(ButtonId id);
bool GetButtonUp(ButtonId id);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
// Records an edge only when the held state changes.
void SetButton(ButtonId id, bool held);

// Screen pixels moved by the look source this frame (+X right, +Y up), as
// the touch look area would report it; summed over the frame's events.
Vec2 LookDelta();
void AddLookDelta(Vec2 pixels);
// The look source is held like a finger on the look area: the desktop mouse
// while it is captured (or its right button is down). Not cleared by
// EndFrame: the source says when it lets go.
bool LookHeld();
void SetLookHeld(bool held);

// Clears the edges and the look delta (end of frame).
void EndFrame();
// Every axis to 0, every button up, no edges, no look delta, look not held;
// names and ids are kept (tests, a new match).
void Reset();

} // namespace Input
} // namespace arena
