/*
 * Adds up foreground time only when something asks: a focus change, a pause change or a take calls
 * Bank, and nothing runs per frame. Ensure returns the same component until its destruction clears
 * the shared pointer.
 */
#include "analytics/PlaytimeClock.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

PlaytimeClock* PlaytimeClock::Ensure() {
    arena::Engine* engine = arena::Engine::TryCurrent();
    if (!engine) return nullptr;
    if (_current) return _current;
    arena::Scene& scene = engine->GetScene();
    arena::GameObject* go = scene.CreateObject(OBJECT_NAME);
    PlaytimeClock* clock = go->AddComponent<PlaytimeClock>();
    scene.DontDestroyOnLoad(go);
    _current = clock;
    return clock;
}

void PlaytimeClock::OnCreated() {
    _current = this;
    _since = arena::Time::RealTimeSinceStartup();
}

void PlaytimeClock::OnDestroyed() {
    if (_current == this) _current = nullptr;
}

void PlaytimeClock::Bank() {
    const double now = arena::Time::RealTimeSinceStartup();
    if (Foreground() && now > _since) _banked += now - _since;
    // Moves on even when nothing was banked, so a background stretch is dropped, not counted
    // later.
    _since = now;
}

std::int64_t PlaytimeClock::TakeWholeSeconds() {
    Bank();
    const double whole = std::floor(_banked);
    _banked -= whole;
    return static_cast<std::int64_t>(whole);
}

void PlaytimeClock::OnApplicationFocus(bool focused) {
    // Banks first, so the stretch just ended is judged by the old flag.
    Bank();
    _focused = focused;
}

void PlaytimeClock::OnApplicationPause(bool paused) {
    Bank();
    _paused = paused;
}
