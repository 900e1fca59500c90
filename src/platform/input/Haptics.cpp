#include "platform/input/Haptics.h"

#include <SDL.h>

namespace arena::Haptics {

namespace {

struct State {
    int counts[3] = {};
    bool tried = false;
    SDL_Haptic* device = nullptr;
};
State& Get() {
    static State state;
    return state;
}

SDL_Haptic* Device() {
    State& s = Get();
    if (s.tried) return s.device;
    s.tried = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    if (SDL_NumHaptics() <= 0) return nullptr;
    s.device = SDL_HapticOpen(0);
    if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
        SDL_HapticClose(s.device);
        s.device = nullptr;
    }
    return s.device;
}

} // namespace

void Play(Pattern pattern) {
    const int i = static_cast<int>(pattern);
    if (i < 0 || i > 2) return;
    ++Get().counts[i];
    // Strength 0..1 and milliseconds of each pattern.
    constexpr float kStrength[3] = {0.5f, 0.9f, 0.25f};
    constexpr Uint32 kLength[3] = {120, 300, 40};
    if (SDL_Haptic* device = Device()) SDL_HapticRumblePlay(device, kStrength[i], kLength[i]);
}

int PlayedCount(Pattern pattern) {
    const int i = static_cast<int>(pattern);
    return i >= 0 && i <= 2 ? Get().counts[i] : 0;
}

void Reset() {
    for (int& c : Get().counts) c = 0;
}

} // namespace arena::Haptics
