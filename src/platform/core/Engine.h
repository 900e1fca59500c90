#pragma once
// The engine: one scene, the clock, the application state and the systems
// (physics, navigation, tweens, rendering ...) stepped in the frame order:
//   1. fixed physics steps (components' OnPhysicsStep, then each system's
//      PhysicsStep with its trigger and collision callbacks), as many 0.02 s
//      steps as the elapsed game time needs
//   2. first-frame hooks of new components     3. every-frame hooks
//   4. completed asynchronous loads             5. sequences
//   6. systems' Simulate (navigation crowd)     7. systems' Tween
//   8. after-frame hooks                        9. systems' Render
//  10. end-of-frame destruction and scene loading
// One Engine is current at a time (the one made last); game code reaches it
// through Engine::Current() and the Time and Application helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Scene.h"

namespace arena {

// A piece of the engine stepped by the frame loop. Override what you need.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Simulate(float /*dt*/) {}
    virtual void Tween(float /*dt*/) {}
    virtual void Render() {}
    // Called after the scene has been cleared on shutdown.
    virtual void Shutdown() {}
};

// Seconds spent in each stage of the frame since profiling was switched on
// (benchmarks and the headless report; off by default, free when off).
struct StageTimes {
    double physicsHooks = 0, physics = 0, firstFrame = 0, frameHooks = 0, posted = 0, sequences = 0;
    double simulate = 0, tween = 0, afterFrame = 0, render = 0, endFrame = 0;
    std::uint64_t frames = 0;
};

struct Clock {
    double time = 0;            // game time, seconds (scaled)
    float deltaTime = 0;        // this frame's game time step; the fixed step inside physics steps
    double realTime = 0;        // real seconds since the engine started
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;       // game time of the last physics step
    float timeScale = 1;        // 0 pauses game time
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    float maximumDeltaTime = 1.0f / 3.0f; // one frame never advances game time further
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    Scene& GetScene() { return *_scene; }
    Clock& GetClock() { return _clock; }

    // Runs one frame whose real duration was `realDelta` seconds.
    void Frame(float realDelta);
    // Runs `frames` frames of `frameTime` each (headless runs).
    void RunFrames(std::uint64_t frames, float frameTime);

    // Systems: owned by the engine, found by type.
    template <typename T, typename... Args> T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        _systems.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <typename T> T* GetSystem() const {
        for (const auto& e : _systems)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
        return nullptr;
    }

    void SetProfiling(bool on) {
        _profiling = on;
        _stageTimes = {};
    }
    bool Profiling() const { return _profiling; }
    const StageTimes& Profile() const { return _stageTimes; }

    // Application
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    // Delivers the application events to the scene's components.
    void SendQuit();
    void SendPause(bool paused);
    void SendFocus(bool focused);

    // Deferred work that must run on the main thread in a later frame
    // (asynchronous load completions).
    void Post(std::function<void()> work) { _posted.push_back(std::move(work)); }

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    void RunPosted();

    std::unique_ptr<Scene> _scene;
    std::vector<SystemEntry> _systems;
    Clock _clock;
    double _physicsAccumulator = 0;
    int _targetFrameRate = -1;
    bool _quitRequested = false;
    bool _quitSent = false;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;
    Engine* _previous = nullptr;
    bool _profiling = false;
    StageTimes _stageTimes;
};

// Clock shortcuts for game code.
namespace Time {
double GameTime();
float DeltaTime();
double RealTimeSinceStartup();
float FixedDeltaTime();
std::uint64_t FrameCount();
} // namespace Time

namespace Application {
inline constexpr const char* kVersion = "0.1.0";
const char* Version();
void SetTargetFrameRate(int fps);
int TargetFrameRate();
void Quit();
} // namespace Application

} // namespace arena
