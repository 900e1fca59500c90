/*
 * Keeps one process-wide table of axes and buttons that input sources write and the game reads. A
 * name is resolved to an index by linear search, and that index then selects the value in a
 * parallel array. SetButton turns changes of the held state into edges, which last until EndFrame
 * clears them.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

namespace arena::Input {

namespace {

std::uint64_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

struct Name {
    std::uint64_t hash = 0;
    std::string text;
};

template <int N>
struct Names {
    Name items[N];
    int count = 0;

    int Find(std::string_view name) const {
        const std::uint64_t h = Hash(name);
        // The hash rejects most entries cheaply; the text comparison keeps two names with equal
        // hashes apart.
        for (int i = 0; i < count; ++i)
            if (items[i].hash == h && items[i].text == name) return i;
        return -1;
    }
    int FindOrAdd(std::string_view name) {
        if (const int i = Find(name); i >= 0) return i;
        // A full table gives -1, which the callers wrap into an invalid id.
        if (count == N) return -1;
        items[count] = {Hash(name), std::string(name)};
        return count++;
    }
};

struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    Names<kMaxAxes> axisNames;
    Names<kMaxButtons> buttonNames;
    float axes[kMaxAxes] = {};
    ButtonState buttons[kMaxButtons];
    Vec2 look{0, 0};
    bool lookHeld = false;
};

State& S() {
    // Built on the first call, so other files' static initialisers can already register names.
    static State s;
    return s;
}

const ButtonState* ButtonAt(ButtonId id) {
    // Checked against the registered count, not the capacity, so an index with no name yet gives
    // nullptr.
    return id.index >= 0 && id.index < S().buttonNames.count ? &S().buttons[id.index] : nullptr;
}

} // namespace

AxisId Axis(std::string_view name) { return {S().axisNames.FindOrAdd(name)}; }
ButtonId Button(std::string_view name) { return {S().buttonNames.FindOrAdd(name)}; }
AxisId FindAxis(std::string_view name) { return {S().axisNames.Find(name)}; }
ButtonId FindButton(std::string_view name) { return {S().buttonNames.Find(name)}; }

float GetAxis(AxisId id) { return id.index >= 0 && id.index < S().axisNames.count ? S().axes[id.index] : 0.0f; }
// Reading by name only searches, so an unknown name doesn't use up a slot; SetAxis by name does
// register it.
float GetAxis(std::string_view name) { return GetAxis(FindAxis(name)); }

void SetAxis(AxisId id, float value) {
    if (id.index < 0 || id.index >= S().axisNames.count) return;
    // A value of 1.4 is stored as 1.
    S().axes[id.index] = std::clamp(value, -1.0f, 1.0f);
}
void SetAxis(std::string_view name, float value) { SetAxis(Axis(name), value); }

bool GetButton(ButtonId id) {
    const ButtonState* b = ButtonAt(id);
    return b && b->held;
}
bool GetButtonDown(ButtonId id) {
    const ButtonState* b = ButtonAt(id);
    return b && b->down;
}
bool GetButtonUp(ButtonId id) {
    const ButtonState* b = ButtonAt(id);
    return b && b->up;
}
bool GetButton(std::string_view name) { return GetButton(FindButton(name)); }
bool GetButtonDown(std::string_view name) { return GetButtonDown(FindButton(name)); }
bool GetButtonUp(std::string_view name) { return GetButtonUp(FindButton(name)); }

void SetButton(ButtonId id, bool held) {
    if (id.index < 0 || id.index >= S().buttonNames.count) return;
    ButtonState& b = S().buttons[id.index];
    // Without this return, a source that repeats SetButton(id, true) would raise the down edge
    // again each time.
    if (b.held == held) return;
    b.held = held;
    (held ? b.down : b.up) = true;
}

Vec2 LookDelta() { return S().look; }
void AddLookDelta(Vec2 pixels) { S().look += pixels; }
bool LookHeld() { return S().lookHeld; }
void SetLookHeld(bool held) { S().lookHeld = held; }

void EndFrame() {
    State& s = S();
    // The held flag is left alone, so a button kept down shows its down edge in the first frame
    // only.
    for (int i = 0; i < s.buttonNames.count; ++i) s.buttons[i].down = s.buttons[i].up = false;
    s.look = Vec2(0);
}

void Reset() {
    State& s = S();
    std::fill(std::begin(s.axes), std::end(s.axes), 0.0f);
    // Drops held buttons without an up edge, unlike SetButton(id, false).
    std::fill(std::begin(s.buttons), std::end(s.buttons), ButtonState{});
    s.look = Vec2(0);
    s.lookHeld = false;
}

} // namespace arena::Input
