// Cost of the first-person pass: one frame of a running match drawn off
// screen at 1280x720 on Mesa's software rasteriser from the local player's
// eye, without (0) and with (1) the arms camera drawing a rifle in the hands
// over the world, and (2) the arms camera drawing nothing (its clear and
// its pass alone), and (3) as (0) without the sun's shadows; the second
// argument is the map (1 Labyrinth, 2 BigCity, 3 DeDust2, 4 Lloydminster,
// 5 Backrooms), seen from the player's spawn. The time is the renderer's
// Render plus glFinish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/FirstPersonView.h"
#include "content/Viewer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/window/HeadlessGl.h"
#include "player/Player.h"
#include "support/GameWorld.h"

namespace {

// CPU seconds of the whole process so far: the software renderer's threads
// as well as this one.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_MatchFrameFromTheEye(benchmark::State& state) {
    // 3: as 0, without the sun's shadows.
    const bool withArms = state.range(0) == 1 || state.range(0) == 2;
    const bool withGun = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    arena::HeadlessGl gl(1280, 720);
    GameWorld world(7);
    world.Load(static_cast<Configuration::MapType>(state.range(1)), Configuration::PlayerType::Human);
    world.BeginRound();
    world.Run(3);
    auto* renderer = &world.engine->AddSystem<arena::RenderSystem>(&world.engine->GetScene());
    renderer->SetTarget(gl.Target());
    gl.MakeCurrent();
    arena::GameObject* eye = Player::Instance() ? Player::Instance()->MainCamera() : nullptr;
    if (!eye) {
        state.SkipWithError("no player camera");
        return;
    }
    Viewer::UseCamera(*world.engine, Viewer::CameraView::Player);
    arena::Camera* arms = Content::AddArmsCamera(*eye);
    auto controller = std::make_shared<arena::AnimatorController>("Arms");
    controller->AddLayer("Base");
    controller->AddState(0, {.name = "Idle", .length = 1, .loop = true});
    arena::GameObject* armsObject = world.engine->GetScene().CreateObject("Arms", &eye->GetTransform());
    armsObject->AddComponent<arena::Animator>(controller);
    arena::GameObject* weapon = world.engine->GetScene().CreateObject("Rifle", &armsObject->GetTransform());
    Content::AddWeaponModel(*weapon, 1);
    arms->SetEnabled(withArms);
    weapon->SetActive(withGun);
    world.Frames(2);
    arena::RenderSettings::Current().shadowsEnabled = state.range(0) != 3;
    for (int i = 0; i < 30; ++i) renderer->Render(); // warm: shaders, textures, batches
    gl.Finish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        renderer->Render();
        gl.Finish();
    }
    // Every thread's CPU per frame: what the frame costs a phone's cores, whatever this machine's load.
    state.counters["allThreadsCpuMs"] = 1000 * (ProcessCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["drawCalls"] = renderer->Stats().drawCalls;
    state.counters["cameras"] = renderer->Stats().cameras;
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["shadowCalls"] = renderer->Stats().shadowCasters;
    state.counters["staticBuildMs"] = renderer->Stats().staticBuildMs;
    state.counters["shadowVertices"] = renderer->Stats().shadowVertices;
    state.counters["allCalls"] = renderer->Stats().drawCalls + renderer->Stats().shadowCasters;
    state.counters["meshes"] = renderer->Stats().meshesDrawn;
    // Texture memory: every loaded picture and atlas page with its mipmaps, and the shadow map.
    const double bytes = double(arena::RenderSystem::ShadowMapBytes() + renderer->Textures().Bytes());
    state.counters["atlasPages"] = double(renderer->Textures().AtlasPages());
    state.counters["textureMB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_MatchFrameFromTheEye)
    ->ArgsProduct({{0, 3}, {1, 2, 3, 4, 5}})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up cost of the maps' surfaces: decoding the twelve generated PNGs and
// uploading them with their mipmaps (preloaded together, as a level does).
void BM_LoadSurfaceTextures(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    arena::HeadlessGl gl(64, 64);
    gl.MakeCurrent();
    const char* kinds[] = {"Concrete", "Asphalt", "Sandstone", "Brick", "Grass", "Hedge",
                           "Wood", "Metal", "Water", "Wallpaper", "Carpet", "CeilingTiles"};
    for (auto _ : state) {
        arena::TextureCache cache;
        std::vector<std::string> names;
        for (const char* kind : kinds) names.push_back(std::string("Textures/Surfaces/") + kind);
        cache.Preload(names);
        gl.Finish();
        if (cache.MissingCount() > 0) state.SkipWithError("a surface texture is missing");
        cache.Release();
    }
}
BENCHMARK(BM_LoadSurfaceTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up cost of the picture atlas (1): every nextbot face and interface
// icon decoded, fitted into its cell and uploaded with the cell's mipmaps;
// against (0) each in a texture of its own. The second argument: one by one
// (0) or preloaded together on several threads (1).
void BM_LoadPictureAtlas(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    arena::HeadlessGl gl(64, 64);
    gl.MakeCurrent();
    if (state.range(0) == 1) arena::TextureCache::SetAtlasFolders({"Textures/Nextbots/", "Textures/Interface/"});
    std::vector<std::string> names;
    for (const char* folder : {"Textures/Nextbots", "Textures/Interface"})
        for (const auto& entry : std::filesystem::directory_iterator(arena::Resources::AssetsDirectory() / folder))
            if (entry.path().extension() == ".png") names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    for (auto _ : state) {
        arena::TextureCache cache;
        if (state.range(1) == 1) {
            cache.Preload(names);
        } else {
            for (const std::string& name : names) cache.Acquire(name);
        }
        gl.Finish();
        if (cache.MissingCount() > 0) state.SkipWithError("a picture is missing");
        state.counters["pictures"] = double(names.size());
        state.counters["pages"] = double(cache.AtlasPages());
        cache.Release();
    }
    arena::TextureCache::SetAtlasFolders({});
}
BENCHMARK(BM_LoadPictureAtlas)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
