// Cost of one audio update in a scene shaped like a match: 25 looping nextbot
// sounds, 14 human sources, a moving listener and three one-shots started per
// frame, on the silent output and on OpenAL Soft's loopback device (which
// does every OpenAL call a real device would, without the mixing thread).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace arena;

std::unique_ptr<AudioClip> Tone(float seconds, float hz) {
    std::vector<std::int16_t> s(std::size_t(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(8000 * std::sin(6.2831853 * hz * double(i) / 22050));
    return std::make_unique<AudioClip>(std::move(s), 1, 22050);
}

void MatchFrame(benchmark::State& state, AudioOutput output, bool walls = false) {
    auto loop = Tone(2.5f, 220);
    auto shot = Tone(0.3f, 880);
    Engine engine;
    AudioOptions options;
    options.Output = output;
    if (walls) options.OcclusionMask = 1u; // layer 0
    AudioSystem& audio = engine.AddSystem<AudioSystem>(options);
    Scene& scene = engine.GetScene();
    if (walls) {
        // 150 walls over a 120 x 120 map, the shape of a match's level.
        engine.AddSystem<PhysicsWorld>();
        for (int i = 0; i < 150; ++i) {
            GameObject* wall = scene.CreateObject("Wall");
            wall->GetTransform().SetPosition({float(i % 15) * 8.0f - 56.0f, 2, float(i / 15) * 12.0f - 54.0f});
            wall->GetTransform().SetEulerAngles({0, float(i % 2) * 90.0f, 0});
            wall->AddComponent<BoxCollider>()->SetSize({6, 4, 0.4f});
        }
    }
    GameObject* ears = scene.CreateObject("Camera");
    ears->AddComponent<AudioListener>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 39; ++i) {
        GameObject* go = scene.CreateObject("Combatant");
        const float a = float(i) * 0.7f, r = 5.0f + float(i % 13) * 6.0f;
        go->GetTransform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
        auto* s = go->AddComponent<AudioSource>();
        s->SetMaxDistance(40);
        if (i < 25) {
            s->SetClip(loop.get());
            s->SetLoop(true);
            s->Play();
        }
        sources.push_back(s);
    }
    engine.Frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        ears->GetTransform().SetPosition({std::sin(frame * 0.01f) * 30, 1.7f, std::cos(frame * 0.013f) * 30});
        ears->GetTransform().SetEulerAngles({0, float(frame % 360), 0});
        for (int k = 0; k < 3; ++k) sources[std::size_t(25 + (frame * 3 + k) % 14)]->PlayOneShot(shot.get(), 0.8f);
        audio.Update(1.0f / 60.0f);
    }
    state.counters["voices"] = audio.VoicesInUse();
    state.counters["rays_per_frame"] = benchmark::Counter(double(audio.OcclusionTests()) / double(frame + 1));
    state.SetLabel(audio.OutputName());
}

void BM_AudioMatchFrameSilent(benchmark::State& state) { MatchFrame(state, AudioOutput::Silent); }
void BM_AudioMatchFrameOpenAl(benchmark::State& state) { MatchFrame(state, AudioOutput::Loopback); }
// The same with the wall test on (a ray per audible source four times a second).
void BM_AudioMatchFrameWallsSilent(benchmark::State& state) { MatchFrame(state, AudioOutput::Silent, true); }
void BM_AudioMatchFrameWallsOpenAl(benchmark::State& state) { MatchFrame(state, AudioOutput::Loopback, true); }

} // namespace

BENCHMARK(BM_AudioMatchFrameSilent);
BENCHMARK(BM_AudioMatchFrameOpenAl);
BENCHMARK(BM_AudioMatchFrameWallsSilent);
BENCHMARK(BM_AudioMatchFrameWallsOpenAl);
BENCHMARK_MAIN();
