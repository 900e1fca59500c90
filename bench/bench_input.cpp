// The local player's input path in a headless match on BigCity: how many
// frames pass from an SDL event to the camera turning or the player moving
// (the goal is 1: the very next frame shows it), what an event costs to take
// in, and what a frame costs more while the player is steered than while it
// stands idle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/LootManager.h"
#include "match/RespawnWindow.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/UiEventSystem.h"
#include "player/Player.h"
#include "support/GameWorld.h"
#include "support/InputDriver.h"

namespace {

constexpr float kFrame = GameWorld::kFrame;
// A frame count past which the effect counts as never seen.
constexpr int kGiveUp = 30;

enum class Source { KeyW = 0, MouseLook = 1, StickFinger = 2, LookFinger = 3 };

// A headless match with the input system, past the start countdown, the
// mouse captured by a click on the game view. The AI combatants and the
// pick-ups are taken out: they would only kill, block or push the player
// between the trials; the map, the level, the windows, the HUD and the round
// timer run as in play.
struct InputMatch : GameWorld {
    explicit InputMatch(std::uint64_t seed = 3)
        : GameWorld(seed), input(engine->AddSystem<arena::InputSystem>()), hands(input) {
        arena::Input::Reset();
        Level* level = Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
        for (const auto& n : level->Nextbots())
            if (Nextbot* b = n.Get()) b->Owner()->SetActive(false);
        for (const auto& h : level->Humans())
            if (Human* b = h.Get()) b->Owner()->SetActive(false);
        if (LootManager* loot = LootManager::Instance()) loot->Owner()->SetActive(false);
        BeginRound();
        Run(GameWindow::kStartCountdown + 0.5);
        Capture();
        const arena::Transform& t = Player::Instance()->GetTransform();
        home = t.Position();
        facing = t.Rotation();
    }
    arena::Vec2 Widget(const char* name) const {
        arena::GameObject* game = Interface::Windows().Game->Owner();
        arena::GameObject* w = InputDriver::FindWidget(*game, name);
        return w ? InputDriver::ScreenCentre(*w) : arena::Vec2(0);
    }
    void Capture() {
        if (!input.MouseCaptured()) hands.Click(Widget("LookArea"));
    }
    // Alive, controls on, the mouse captured, standing still where the
    // round began (away from any wall), facing as it did.
    void Ready() {
        Player* player = Player::Instance();
        RespawnWindow* respawn = Interface::Windows().Respawn.Get();
        if (player->IsDead() || respawn->Opened()) {
            Run(2.1); // the death sequence, then the respawn window
            respawn->Respawn();
            Frames(1);
        }
        Capture();
        auto* controller = player->GetComponent<arena::CharacterController>();
        controller->SetEnabled(false);
        player->GetTransform().SetPosition(home);
        player->GetTransform().SetRotation(facing);
        controller->SetEnabled(true);
        Frames(1);
        for (int i = 0; i < 120 && glm::length(Velocity()) > 1e-3f; ++i) Frames(1);
    }
    static arena::Vec3 Velocity() {
        const auto* controller = Player::Instance()->GetComponent<arena::CharacterController>();
        return controller ? arena::Vec3(controller->Velocity().x, 0, controller->Velocity().z) : arena::Vec3(0);
    }
    static arena::Vec3 Feet() {
        const arena::Vec3 p = Player::Instance()->GetTransform().Position();
        return {p.x, 0, p.z};
    }
    static arena::Vec3 View() { return Player::Instance()->MainCamera()->GetTransform().Forward(); }

    arena::InputSystem& input;
    InputDriver hands;
    arena::Vec3 home{0};
    arena::Quat facing = arena::Identity();
};

// Sends the source's "go" event(s); returns the frames until the effect shows.
int Latency(InputMatch& m, Source source) {
    const arena::Vec3 feet = InputMatch::Feet();
    const arena::Vec3 view = InputMatch::View();
    const arena::Vec2 stick = m.Widget("JoystickArea");
    const arena::Vec2 look = m.Widget("LookArea");
    switch (source) {
    case Source::KeyW: m.hands.Key(SDL_SCANCODE_W, true); break;
    case Source::MouseLook: m.hands.MouseMotion(20, 0); break;
    case Source::StickFinger:
        m.hands.Finger(SDL_FINGERDOWN, 1, stick);
        m.hands.Finger(SDL_FINGERMOTION, 1, stick + arena::Vec2(0, 60));
        break;
    case Source::LookFinger:
        m.hands.Finger(SDL_FINGERDOWN, 2, look);
        m.hands.Finger(SDL_FINGERMOTION, 2, look + arena::Vec2(20, 0));
        break;
    }
    const bool moves = source == Source::KeyW || source == Source::StickFinger;
    int frames = 0;
    while (frames < kGiveUp) {
        m.engine->Frame(kFrame);
        ++frames;
        if (moves ? glm::length(InputMatch::Feet() - feet) > 1e-4f : glm::dot(InputMatch::View(), view) < 1 - 1e-7f) break;
    }
    switch (source) {
    case Source::KeyW: m.hands.Key(SDL_SCANCODE_W, false); break;
    case Source::MouseLook: break;
    case Source::StickFinger: m.hands.Finger(SDL_FINGERUP, 1, stick + arena::Vec2(0, 60)); break;
    case Source::LookFinger: m.hands.Finger(SDL_FINGERUP, 2, look + arena::Vec2(20, 0)); break;
    }
    return frames;
}

// Frames from the event to its effect, per source (0 W key, 1 captured mouse
// motion, 2 finger on the stick, 3 finger on the look area); the time is
// that of the frames run until the effect showed.
void BM_InputLatency(benchmark::State& state) {
    const auto source = static_cast<Source>(state.range(0));
    InputMatch match;
    int total = 0, worst = 0, best = kGiveUp, trials = 0, killed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match.Ready();
        state.ResumeTiming();
        const int frames = Latency(match, source);
        // A death during the trial (none expected without nextbots) stops the controls: not counted.
        if (Player::Instance()->IsDead()) {
            ++killed;
            continue;
        }
        total += frames;
        worst = std::max(worst, frames);
        best = std::min(best, frames);
        ++trials;
    }
    state.counters["frames_mean"] = trials ? static_cast<double>(total) / trials : 0.0;
    state.counters["killed"] = killed;
    state.counters["frames_min"] = best;
    state.counters["frames_max"] = worst;
}
BENCHMARK(BM_InputLatency)->DenseRange(0, 3)->Iterations(40)->Unit(benchmark::kMicrosecond);

// One SDL event taken in: a key press and release, a captured mouse motion,
// a finger's drag on the stick (the interface's pointer event included).
void BM_InputEvent(benchmark::State& state) {
    InputMatch match;
    const arena::Vec2 stick = match.Widget("JoystickArea");
    if (state.range(0) == 2) match.hands.Finger(SDL_FINGERDOWN, 1, stick);
    int i = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            match.hands.Key(SDL_SCANCODE_W, true);
            match.hands.Key(SDL_SCANCODE_W, false);
            break;
        case 1: match.hands.MouseMotion((i & 1) ? 3 : -3, 0); break;
        default: match.hands.Finger(SDL_FINGERMOTION, 1, stick + arena::Vec2(0, (i & 1) ? 40.0f : 60.0f)); break;
        }
        ++i;
    }
    arena::Input::EndFrame();
}
BENCHMARK(BM_InputEvent)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

// A frame of the match, the player idle (0) or steered every frame by the stick and the captured
// mouse (1): the difference is what the local player's input path adds.
void BM_PlayerFrame(benchmark::State& state) {
    const bool steered = state.range(0) == 1;
    InputMatch match;
    match.Ready();
    const arena::Vec2 stick = match.Widget("JoystickArea");
    if (steered) match.hands.Finger(SDL_FINGERDOWN, 1, stick);
    int i = 0;
    for (auto _ : state) {
        if (steered) {
            // Walk in a circle: the stick pushed forward, the view turning.
            match.hands.Finger(SDL_FINGERMOTION, 1, stick + arena::Vec2((i & 1) ? 1.0f : 0.0f, 60));
            match.hands.MouseMotion(4, 0);
        }
        match.engine->Frame(kFrame);
        ++i;
    }
}
BENCHMARK(BM_PlayerFrame)->DenseRange(0, 1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
