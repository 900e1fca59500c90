// Costs of the engine core: resuming sequences, a frame of a scene, and the
// transform work of characters.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace arena;

namespace {

class Waiter : public Component {
public:
    Sequence Coroutine_EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Sequence Coroutine_Sleep() {
        for (;;) co_await WaitSeconds(1e9);
    }
    long ticks = 0;
};

class Ticker : public Component {
public:
    Ticker() { UseHooks(Hook::Frame); }
    void OnFrame() override { ++ticks; }
    long ticks = 0;
};

// 10,000 sequences that all resume every frame: time per frame / 10,000 is
// the cost of one resume (wait test + coroutine resume + re-suspend).
void BM_SequenceResume(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    GameObject* go = engine.GetScene().CreateObject("waiters");
    auto* w = go->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) w->StartSequence(w->Coroutine_EveryFrame());
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.GetScene().RunSequences(0, engine.GetClock().frameCount += 1);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(10000);

// 10,000 sequences waiting on a long timer: the cost of testing a wait that
// is not over.
void BM_SequenceWaitingTest(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    GameObject* go = engine.GetScene().CreateObject("sleepers");
    auto* w = go->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) w->StartSequence(w->Coroutine_Sleep());
    for (auto _ : state) engine.GetScene().RunSequences(1, engine.GetClock().frameCount += 1);
    state.counters["ns_per_test"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceWaitingTest)->Arg(10000);

// A whole engine frame with `n` objects, each with one every-frame component.
void BM_FrameWithComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("o")->AddComponent<Ticker>();
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithComponents)->Arg(0)->Arg(100)->Arg(1000);

// Starting and finishing a short sequence (frame pool reuse, no heap traffic).
void BM_SequenceStartFinish(benchmark::State& state) {
    Engine engine;
    auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
    struct Local {
        static Sequence Quick() { co_return; }
    };
    for (auto _ : state) benchmark::DoNotOptimize(w->StartSequence(Local::Quick()));
}
BENCHMARK(BM_SequenceStartFinish);

// The transform shape of a match character: a root under the level with a
// body of limbs (each with a mesh child), a hand holding a weapon, a name
// label and a jetpack.
struct CharacterRig {
    Transform* root = nullptr;
    Transform* label = nullptr;
    Transform* muzzle = nullptr;
    std::array<Transform*, 4> limbs{};
};

CharacterRig BuildCharacter(Scene& scene, Transform* level, const Vec3& at) {
    auto child = [&](Transform* parent, const char* name, const Vec3& p) {
        Transform& t = scene.CreateObject(name, parent)->GetTransform();
        t.SetLocalPosition(p);
        return &t;
    };
    CharacterRig rig;
    rig.root = child(level, "Character", at);
    Transform* body = child(rig.root, "Body", Vec3(0));
    const char* parts[] = {"Head", "Chest", "Hips", "ArmL", "ArmR", "LegL", "LegR"};
    for (int i = 0; i < 7; ++i) {
        Transform* part = child(body, parts[i], {0.1f * static_cast<float>(i) - 0.3f, 0.2f * static_cast<float>(i), 0});
        Transform* mesh = child(part, "Mesh", Vec3(0));
        mesh->SetLocalScale({0.2f, 0.5f, 0.2f});
        if (i >= 3) rig.limbs[static_cast<std::size_t>(i - 3)] = mesh;
    }
    Transform* hand = child(body, "Hand", {0.3f, 1.3f, 0.1f});
    Transform* weapon = child(hand, "Weapon", Vec3(0));
    child(weapon, "Model", {0, 0, 0.3f})->SetLocalScale({0.1f, 0.1f, 0.6f});
    rig.muzzle = child(weapon, "Muzzle", {0, 0, 0.6f});
    child(rig.muzzle, "FlashLight", {0, 0, 0.05f});
    Transform* nickname = child(rig.root, "Nickname", {0, 2.2f, 0});
    rig.label = child(nickname, "Text", Vec3(0));
    rig.label->SetLocalEulerAngles({0, 180, 0});
    Transform* jetpack = child(rig.root, "Jetpack", {0, 1.3f, -0.2f});
    child(jetpack, "Model", Vec3(0))->SetLocalScale({0.3f, 0.4f, 0.14f});
    child(jetpack, "FlameL", {-0.09f, -0.22f, 0})->SetLocalEulerAngles({90, 0, 0});
    child(jetpack, "FlameR", {0.09f, -0.22f, 0})->SetLocalEulerAngles({90, 0, 0});
    return rig;
}

// One frame of transform work for `n` characters: each moves and turns its
// root, turns its name label toward the camera, swings its limbs, and is read
// back the way physics and weapons read it (root pose and version, muzzle).
void BM_TransformCharacters(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Transform& level = scene.CreateObject("Level")->GetTransform();
    level.SetPosition({5, 0, -3});
    const int n = static_cast<int>(state.range(0));
    std::vector<CharacterRig> rigs;
    for (int i = 0; i < n; ++i) rigs.push_back(BuildCharacter(scene, &level, {3.0f * static_cast<float>(i), 0, 0}));
    // A short loop of poses, so that every frame changes every value.
    constexpr int kPoses = 64;
    std::array<Vec3, kPoses> steps{};
    std::array<Quat, kPoses> turns{};
    std::array<Quat, kPoses> swings{};
    for (int k = 0; k < kPoses; ++k) {
        const float a = static_cast<float>(k) * (360.0f / kPoses);
        steps[static_cast<std::size_t>(k)] = Vec3(std::sin(glm::radians(a)), 0, std::cos(glm::radians(a))) * 0.05f;
        turns[static_cast<std::size_t>(k)] = AngleAxis(a, kUp);
        swings[static_cast<std::size_t>(k)] = AngleAxis(30 * std::sin(glm::radians(a)), kRight);
    }
    const Quat flip = AngleAxis(180, kUp);
    const Vec3 pivot(0, 0.25f, 0);
    int frame = 0;
    std::uint32_t versions = 0;
    for (auto _ : state) {
        const std::size_t k = static_cast<std::size_t>(frame++ % kPoses);
        const Vec3 camera(10 + steps[k].x * 40, 3, -8 + steps[k].z * 40);
        for (CharacterRig& r : rigs) {
            r.root->SetPosition(r.root->Position() + steps[k]);
            r.root->SetRotation(turns[k]);
            r.label->LookAt(camera);
            r.label->SetRotation(r.label->Rotation() * flip);
            for (std::size_t l = 0; l < r.limbs.size(); ++l) {
                const Quat q = l % 2 ? glm::conjugate(swings[k]) : swings[k];
                r.limbs[l]->SetLocalRotation(q);
                r.limbs[l]->SetLocalPosition(pivot - q * pivot);
            }
            benchmark::DoNotOptimize(r.root->Position());
            benchmark::DoNotOptimize(r.root->Rotation());
            benchmark::DoNotOptimize(r.muzzle->Position());
            versions += r.root->Version() + r.label->Version() + r.limbs[0]->Version();
        }
    }
    benchmark::DoNotOptimize(versions);
    state.counters["ns_per_character"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformCharacters)->Arg(39);

} // namespace

BENCHMARK_MAIN();
