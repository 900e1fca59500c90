/*
 * Opens SDL's first haptic device when a rumble needs it and plays rumbles on it. Play counts the
 * pattern and calls Rumble, which checks the switch before it asks Device, so nothing is opened
 * while the switch is off. Close resets the shared handle and the tried flag.
 */
#include "platform/input/Haptics.h"

#include <algorithm>

#include <SDL.h>

#include "platform/base/Log.h"

namespace arena::Haptics {

namespace {
bool g_enabled = true;
bool g_tried = false;
SDL_Haptic* g_device = nullptr;
int g_played[3] = {};

SDL_Haptic* Device() {
    // A failed search is remembered, so later rumbles skip it until Close clears g_tried.
    if (g_device || g_tried) return g_device;
    g_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    if (SDL_NumHaptics() > 0) g_device = SDL_HapticOpen(0);
    if (g_device && SDL_HapticRumbleInit(g_device) != 0) {
        SDL_HapticClose(g_device);
        g_device = nullptr;
    }
    if (!g_device) {
        Log::Debug("no rumble device: vibration kept as a setting only");
        // Balances the init above, so the subsystem stays up only with an open device.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    return g_device;
}
} // namespace

void SetEnabled(bool enabled) { g_enabled = enabled; }
bool Enabled() { return g_enabled; }

bool Rumble(float strength, unsigned milliseconds) {
    if (!g_enabled) return false;
    SDL_Haptic* device = Device();
    return device && SDL_HapticRumblePlay(device, std::clamp(strength, 0.0f, 1.0f), milliseconds) == 0;
}

void Play(Pattern pattern) {
    const int i = static_cast<int>(pattern);
    if (i < 0 || i > 2) return;
    ++g_played[i];
    // Strength 0..1 and milliseconds of each pattern.
    constexpr float kStrength[3] = {0.5f, 0.9f, 0.25f};
    constexpr unsigned kLength[3] = {120, 300, 40};
    Rumble(kStrength[i], kLength[i]);
}

int PlayedCount(Pattern pattern) {
    const int i = static_cast<int>(pattern);
    return i >= 0 && i <= 2 ? g_played[i] : 0;
}

void Reset() {
    for (int& c : g_played) c = 0;
}

void Close() {
    // After a failed search Device has already quit the subsystem, so only an open device needs
    // this.
    if (g_device) {
        SDL_HapticClose(g_device);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    g_device = nullptr;
    g_tried = false;
}

} // namespace arena::Haptics
