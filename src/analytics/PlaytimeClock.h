#pragma once
// Measures the real time the application runs in the foreground (focused and
// not paused), for the analytics playtime counter. The hub makes its object
// once, on first use, and keeps it through scene changes; each save of the
// saved state takes the whole seconds measured since the previous one.
//
// Limitations: real time is the engine clock's (the sum of frame durations),
// so a headless run counts its simulated time. Time before the object exists
// (before the first frame) is not counted.
#include <cstdint>

#include "platform/core/Component.h"

class PlaytimeClock : public arena::Component {
public:
    static constexpr const char* OBJECT_NAME = "[Analytics.PlaytimeClock]";

    // The clock of the running engine, made when missing; null without an engine.
    static PlaytimeClock* Ensure();
    static PlaytimeClock* Current() { return _current; }

    // Whole seconds of foreground time since the last call (or the start);
    // the fraction stays for the next call.
    std::int64_t TakeWholeSeconds();
    bool Foreground() const { return _focused && !_paused; }

    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void Bank();

    static inline PlaytimeClock* _current = nullptr;
    double _since = 0;  // real time the running stretch began
    double _banked = 0; // foreground seconds not yet taken
    bool _focused = true;
    bool _paused = false;
};
