#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace arena {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : _scene(std::make_unique<Scene>()) {
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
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

void Engine::Frame(float realDelta) {
    Clock& c = _clock;
    c.realTime += realDelta;
    const float dt = std::min(realDelta, c.maximumDeltaTime) * c.timeScale;
    ++c.frameCount;

    // 1. Fixed physics steps up to the new game time.
    _physicsAccumulator += dt;
    const double newTime = c.time + dt;
    c.inPhysicsStep = true;
    while (_physicsAccumulator >= c.fixedDeltaTime - 1e-9) {
        _physicsAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.time = c.fixedTime;
        c.deltaTime = c.fixedDeltaTime;
        _scene->Sequences().SetClock(c.time, c.frameCount);
        _scene->RunPhysicsStepHooks();
        for (auto& e : _systems) e.system->PhysicsStep(c.fixedDeltaTime);
    }
    c.inPhysicsStep = false;
    c.time = newTime;
    c.deltaTime = dt;
    _scene->Sequences().SetClock(c.time, c.frameCount);

    // 2-3. First-frame and every-frame hooks.
    _scene->RunFirstFrameHooks();
    _scene->RunFrameHooks();
    // 4. Completed asynchronous work.
    RunPosted();
    // 5. Sequences.
    _scene->RunSequences(c.time, c.frameCount);
    // 6-7. Simulation (navigation) and tweens.
    for (auto& e : _systems) e.system->Simulate(dt);
    for (auto& e : _systems) e.system->Tween(dt);
    // 8. After-frame hooks.
    _scene->RunAfterFrameHooks();
    // 9. Render.
    for (auto& e : _systems) e.system->Render();
    // 10. End of frame.
    _scene->EndFrame(c.time);
    if (_quitRequested && !_quitSent) SendQuit();
}

void Engine::RunFrames(std::uint64_t frames, float frameTime) {
    for (std::uint64_t i = 0; i < frames && !_quitRequested; ++i) Frame(frameTime);
}

void Engine::RunPosted() {
    if (_posted.empty()) return;
    _running.swap(_posted);
    for (auto& w : _running) w();
    _running.clear();
}

void Engine::SendQuit() {
    if (_quitSent) return;
    _quitSent = true;
    _scene->BroadcastQuit();
}
void Engine::SendPause(bool paused) { _scene->BroadcastPause(paused); }
void Engine::SendFocus(bool focused) { _scene->BroadcastFocus(focused); }

namespace Time {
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
