/*
 * Runs the game one frame at a time, taking the scene and the systems through a fixed order of
 * stages on a shared clock. The most recently made Engine becomes the current one, and the Time
 * and Application functions go through it, so they need an Engine to exist. Quitting is a request
 * that Frame acts on at its end and that stops RunFrames.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace arena {

namespace {
Engine* g_current = nullptr;
}

// The scene is built before g_current is set, so Current() does not yet give this engine while
// Scene's constructor runs.
Engine::Engine() : _scene(std::make_unique<Scene>()) {
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // The scene is cleared while the systems and g_current are still in place, so whatever runs
    // during the clearing can reach them. Every system is then shut down before the first is
    // destroyed.
    _scene->Clear();
    for (auto& e : _systems) e.system->Shutdown();
    _scene.reset();
    // Systems go in reverse order of creation.
    while (!_systems.empty()) _systems.pop_back();
    if (g_current == this) g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

namespace {
// Adds the time since the last mark to `slot` when profiling.
struct StageTimer {
    bool on;
    // The initializer reads `on`, so `on` must stay declared before it.
    std::chrono::steady_clock::time_point last = on ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    void Mark(double& slot) {
        if (!on) return;
        const auto now = std::chrono::steady_clock::now();
        slot += std::chrono::duration<double>(now - last).count();
        last = now;
    }
};
} // namespace

void Engine::Frame(float realDelta) {
    Clock& c = _clock;
    StageTimes& st = _stageTimes;
    StageTimer timer{_profiling};
    if (_profiling) ++st.frames;
    c.realTime += realDelta;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 2 s stall
    // moves game time by 0.05 s, while realTime gains the full 2 s.
    const float dt = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
    ++c.frameCount;

    // 1. Fixed physics steps up to the new game time.
    _physicsAccumulator += dt;
    // Kept aside because the loop overwrites c.time with the fixed time of each step.
    const double newTime = c.time + dt;
    c.inPhysicsStep = true;
    // What is left over carries to the next frame: 0.05 s at a step of 0.02 runs two steps and
    // keeps 0.01. The small tolerance stops rounding from delaying a step that is due.
    while (_physicsAccumulator >= c.fixedDeltaTime - 1e-9) {
        _physicsAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.time = c.fixedTime;
        c.deltaTime = c.fixedDeltaTime;
        _scene->Sequences().SetClock(c.time, c.frameCount);
        _scene->RunPhysicsStepHooks();
        timer.Mark(st.physicsHooks);
        for (auto& e : _systems) e.system->PhysicsStep(c.fixedDeltaTime);
        timer.Mark(st.physics);
    }
    c.inPhysicsStep = false;
    c.time = newTime;
    c.deltaTime = dt;
    _scene->Sequences().SetClock(c.time, c.frameCount);

    // 2-3. First-frame and every-frame hooks.
    _scene->RunFirstFrameHooks();
    timer.Mark(st.firstFrame);
    _scene->RunFrameHooks();
    timer.Mark(st.frameHooks);
    // 4. Completed asynchronous work.
    RunPosted();
    timer.Mark(st.posted);
    // 5. Sequences.
    _scene->RunSequences(c.time, c.frameCount);
    timer.Mark(st.sequences);
    // 6-7. Simulation (navigation) and tweens.
    for (auto& e : _systems) e.system->Simulate(dt);
    timer.Mark(st.simulate);
    // A separate loop, so every system has finished Simulate before the first Tween.
    for (auto& e : _systems) e.system->Tween(dt);
    timer.Mark(st.tween);
    // 8. After-frame hooks.
    _scene->RunAfterFrameHooks();
    timer.Mark(st.afterFrame);
    // 9. Render.
    for (auto& e : _systems) e.system->Render();
    timer.Mark(st.render);
    // 10. End of frame.
    _scene->EndFrame(c.time);
    timer.Mark(st.endFrame);
    if (_quitRequested && !_quitSent) SendQuit();
}

void Engine::RunFrames(std::uint64_t frames, float frameTime) {
    // A quit requested during a frame lets that frame finish; no further one starts.
    for (std::uint64_t i = 0; i < frames && !_quitRequested; ++i) Frame(frameTime);
}

void Engine::RunPosted() {
    if (_posted.empty()) return;
    // After the swap _posted is empty, so work added to it by a callback waits for the next frame
    // and cannot disturb the loop over _running.
    _running.swap(_posted);
    for (auto& w : _running) w();
    _running.clear();
}

void Engine::SendQuit() {
    if (_quitSent) return;
    // Set before the broadcast, so a handler that leads back here does not send it twice.
    _quitSent = true;
    _scene->BroadcastQuit();
}
void Engine::SendPause(bool paused) { _scene->BroadcastPause(paused); }
void Engine::SendFocus(bool focused) { _scene->BroadcastFocus(focused); }

namespace Time {
// During a physics step this is the fixed time of that step, not the frame's time.
double GameTime() { return Engine::Current().GetClock().time; }
float DeltaTime() { return Engine::Current().GetClock().deltaTime; }
double RealTimeSinceStartup() { return Engine::Current().GetClock().realTime; }
float FixedDeltaTime() { return Engine::Current().GetClock().fixedDeltaTime; }
std::uint64_t FrameCount() { return Engine::Current().GetClock().frameCount; }
} // namespace Time

namespace Application {
const char* Version() { return kVersion; }
void SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
int TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
void Quit() { Engine::Current().RequestQuit(); }
} // namespace Application

} // namespace arena
