// Costs of the animator: the first-person arms animator with the parameter
// writes a character makes every frame, a crowd of simple humanoid
// animators, and a parameter write by name against one by hash.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace arena;

namespace {

// Times the animator under three loads: one arms animator with six layers, a crowd of two-layer
// humanoids sharing one controller, and bare parameter writes. The arms controller is built by one
// function and used by both the arms frame and the two write benchmarks, so these work on the same
// parameter set. Each benchmark fills its own engine and scene before the timed loop, then writes
// parameters and, except in the write benchmarks, advances the animators. The component declared
// here sits beside the animators as a cheap event listener, so the cost of raising events has
// somewhere to go.
class Receiver : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override { heard += e.nameHash != 0; }
    long heard = 0;
};

// The arms benchmark copies these names into an array of fixed size 11, and the bools below into
// one of 6; change those sizes and loop bounds together with the lists.
const char* kArmsFloats[] = {"Leaning Forward", "Movement", "Aiming Speed Multiplier", "Turning", "Horizontal",
                             "Vertical", "Aiming", "Play Rate Locomotion", "Play Rate Locomotion Forward",
                             "Play Rate Locomotion Sideways", "Play Rate Locomotion Backwards"};
const char* kArmsBools[] = {"Aim", "Running", "Crouching", "Reloading", "Holstered", "Bolt Action"};
// Order matters: "Base" is added first as layer 0, so the first name here becomes layer 1, the one
// the arms benchmark cross-fades.
const char* kArmsLayers[] = {"Layer Overlay", "Layer Holster", "Layer Actions", "Layer Actions Arm Left",
                             "Layer Actions Arm Right"};

// Six layers, 17 parameters, looping locomotion with foot events, an
// overlay "Fire" state with a casing event and a curve.
std::shared_ptr<const AnimatorController> ArmsController() {
    auto c = std::make_shared<AnimatorController>("arms");
    // The floats are declared with 1, so "Play Rate Locomotion", which sets the speed of "Walk",
    // does not begin at zero.
    for (const char* f : kArmsFloats) c->AddParameter(f, ParameterKind::Float, 1);
    for (const char* b : kArmsBools) c->AddParameter(b, ParameterKind::Bool);
    c->AddParameter("Alpha Action Offset", ParameterKind::Float);
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .length = 2, .loop = true});
    c->AddState(base, {.name = "Walk", .length = 0.8f, .loop = true, .speedParameter = "Play Rate Locomotion"});
    c->AddEvent(base, "Walk", 0.25f, "Step");
    c->AddEvent(base, "Walk", 0.75f, "Step");
    c->AddTransition(base, {.from = "Idle", .to = "Walk", .conditions = {{"Movement", ConditionMode::Greater, 0.1f}},
                            .duration = 0.2f});
    c->AddTransition(base, {.from = "Walk", .to = "Idle", .conditions = {{"Movement", ConditionMode::Less, 0.1f}},
                            .duration = 0.2f});
    for (const char* l : kArmsLayers) {
        const int layer = c->AddLayer(l);
        c->AddState(layer, {.name = "Default", .length = 1, .loop = true});
        // No transition leads into "Fire"; it is entered only by an explicit cross-fade, and
        // leaves for "Default" through its exit time.
        c->AddState(layer, {.name = "Fire", .length = 0.15f});
        c->AddEvent(layer, "Fire", 0.1f, "EjectCasing");
        // The curve carries the name of the float parameter declared above, falling from 1 to 0
        // across the state.
        c->AddCurve(layer, "Fire", "Alpha Action Offset", {{0, 1}, {1, 0}});
        c->AddTransition(layer, {.from = "Fire", .to = "Default", .duration = 0.05f, .hasExitTime = true, .exitTime = 1});
    }
    return c;
}

// Updates of one arms animator with a character's writes: 11 damped floats
// and 6 bools by hash, a cross-fade to "Fire" every 6th frame.
void BM_ArmsAnimatorFrame(benchmark::State& state) {
    Engine engine;
    GameObject* go = engine.GetScene().CreateObject("arms");
    auto* a = go->AddComponent<Animator>(ArmsController());
    go->AddComponent<Receiver>();
    // Hashed before the timed loop, so that the loop pays for the writes and not for hashing 17
    // names.
    NameHash floats[11], bools[6];
    for (int i = 0; i < 11; ++i) floats[i] = StringToHash(kArmsFloats[i]);
    for (int i = 0; i < 6; ++i) bools[i] = StringToHash(kArmsBools[i]);
    const NameHash fire = StringToHash("Fire");
    const float dt = 1.0f / 60;
    long frame = 0;
    for (auto _ : state) {
        // A ramp that repeats every 120 frames, two seconds at this step: frame 30 gives 0.25,
        // frame 119 about 0.99, frame 120 is back at 0. The damped writes below therefore keep
        // having a distance to close.
        const float input = static_cast<float>(frame % 120) / 120.0f;
        for (NameHash f : floats) a->SetFloat(f, input, 0.15f, dt);
        // Bit 3 of the counter flips the bools every 8 frames: false for frames 0 to 7, true for 8
        // to 15.
        for (NameHash b : bools) a->SetBool(b, (frame & 8) != 0);
        // Six frames are 0.1 s, shorter than the 0.15 s of "Fire", so layer 1 is asked to fire
        // again before the state has played out.
        if (frame % 6 == 0) a->CrossFade(fire, 0.05f, 1, 0);
        // Called directly rather than through an engine frame, which keeps the rest of the engine
        // out of the timing.
        a->Update(dt);
        ++frame;
    }
    benchmark::DoNotOptimize(a->GetFloat(floats[0]));
}
BENCHMARK(BM_ArmsAnimatorFrame);

// A whole frame of n two-layer humanoid animators (locomotion blended by
// "MoveSpeed", a weapon layer fed "WeaponType" and triggers), driven by the
// engine's frame hook.
void BM_HumanAnimatorsFrame(benchmark::State& state) {
    // One controller serves all n animators, so building it is not multiplied by the crowd size.
    auto c = std::make_shared<AnimatorController>("human");
    c->AddParameter("MoveSpeed", ParameterKind::Float);
    c->AddParameter("WeaponType", ParameterKind::Int, -1);
    c->AddParameter("Aim", ParameterKind::Trigger);
    c->AddParameter("Fire", ParameterKind::Trigger);
    c->AddLayer("Base");
    // States, events and transitions here name their layer by literal index, so "Base" must be
    // added before "Weapon".
    c->AddState(0, {.name = "Locomotion", .length = 1, .loop = true, .speedParameter = "MoveSpeed"});
    c->AddEvent(0, "Locomotion", 0.5f, "Step");
    c->AddLayer("Weapon", 0);
    c->AddState(1, {.name = "None", .length = 1, .loop = true});
    c->AddState(1, {.name = "Aim", .length = 0.3f, .loop = true});
    c->AddState(1, {.name = "Fire", .length = 0.2f});
    // "*" stands for a transition from whichever state the layer is in, so a trigger needs no
    // transition of its own per state.
    c->AddTransition(1, {.from = "*", .to = "Aim", .conditions = {{"Aim", ConditionMode::If}}, .duration = 0.1f});
    c->AddTransition(1, {.from = "*", .to = "Fire", .conditions = {{"Fire", ConditionMode::If}}, .duration = 0.05f});
    c->AddTransition(1, {.from = "Fire", .to = "None", .duration = 0.1f, .hasExitTime = true, .exitTime = 1});

    Engine engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < n; ++i) {
        GameObject* go = engine.GetScene().CreateObject("human" + std::to_string(i));
        animators.push_back(go->AddComponent<Animator>(c));
        go->AddComponent<Receiver>();
    }
    constexpr NameHash kMoveSpeed = StringToHash("MoveSpeed");
    constexpr NameHash kWeaponType = StringToHash("WeaponType");
    constexpr NameHash kAim = StringToHash("Aim");
    constexpr NameHash kFire = StringToHash("Fire");
    long frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* a = animators[i];
            // Adding the index shifts each animator's phase, so the crowd does not move in step:
            // in frame 0, animator 0 writes 0 and animator 30 writes 0.5.
            a->SetFloat(kMoveSpeed, static_cast<float>((frame + static_cast<long>(i)) % 60) / 60.0f);
            a->SetInteger(kWeaponType, static_cast<int>(i % 4));
            a->SetLayerWeight(1, 1);
            // Each animator gets "Aim" and "Fire" in turn, 45 frames apart. Animator 10 aims at
            // frame 80 and fires at frame 35, which spreads the transitions over the frames.
            if ((frame + static_cast<long>(i)) % 90 == 0) a->SetTrigger(kAim);
            if ((frame + static_cast<long>(i)) % 90 == 45) a->SetTrigger(kFire);
        }
        engine.Frame(1.0f / 60);
        ++frame;
    }
}
// The reported time is for the whole crowd, parameter writes included; divide by the argument to
// compare cost per animator.
BENCHMARK(BM_HumanAnimatorsFrame)->Arg(1)->Arg(14)->Arg(100);

// One parameter write by name (hashes the string each call) and by hash.
void BM_SetFloatByName(benchmark::State& state) {
    Engine engine;
    auto* a = engine.GetScene().CreateObject("arms")->AddComponent<Animator>(ArmsController());
    float v = 0;
    // The value changes on every call, and no update runs, so only the write itself is timed.
    for (auto _ : state) a->SetFloat("Play Rate Locomotion Backwards", v += 0.001f);
    benchmark::DoNotOptimize(a->GetFloat("Movement"));
}
BENCHMARK(BM_SetFloatByName);

void BM_SetFloatByHash(benchmark::State& state) {
    Engine engine;
    auto* a = engine.GetScene().CreateObject("arms")->AddComponent<Animator>(ArmsController());
    // Being constexpr, the hash is computed at compile time; the loop otherwise matches the
    // by-name one, so the difference between the two is the cost of the name.
    constexpr NameHash kName = StringToHash("Play Rate Locomotion Backwards");
    float v = 0;
    for (auto _ : state) a->SetFloat(kName, v += 0.001f);
    benchmark::DoNotOptimize(a->GetFloat("Movement"));
}
BENCHMARK(BM_SetFloatByHash);

} // namespace

BENCHMARK_MAIN();
