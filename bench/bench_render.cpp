// Frame cost of the renderer on Mesa's software rasteriser, off screen at
// 1280x720: a map-sized scene of 300 static boxes in 3 materials, 40
// camera-facing pictures (25 different textures) and 14 simple figures (body,
// head, two arms, a nickname label and an outline each), lit, fogged, with a
// camera that turns a little every frame. The time includes glFinish, so it
// is what the GPU (here: llvmpipe) needs too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <stb_image_write.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel3D.h"
#include "platform/window/HeadlessGl.h"

using namespace arena;

namespace {

// Writes the test textures to a folder named after the process id, so benchmarks running at the
// same time do not share files. The caller has to delete the folder.
std::filesystem::path MakePictures(int count) {
    const auto dir = std::filesystem::temp_directory_path() / ("arena_bench_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Textures/Nextbots");
    std::vector<unsigned char> px(256 * 256 * 4);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                unsigned char* p = px.data() + (y * 256 + x) * 4;
                const int dx = x - 128, dy = y - 128;
                // A disc of radius 120 is opaque and the rest fully transparent, so the pictures
                // have cut-out edges like a real sprite.
                const bool face = dx * dx + dy * dy < 120 * 120;
                // The index shifts the gradients, so each picture differs; the mask wraps values
                // past 255. For i = 5 and x = 10, 265 + 10 = 275 becomes 19.
                p[0] = static_cast<unsigned char>((i * 53 + x) & 255);
                p[1] = static_cast<unsigned char>((i * 97 + y) & 255);
                p[2] = static_cast<unsigned char>((i * 31) & 255);
                p[3] = face ? 255 : 0;
            }
        const auto file = dir / ("Textures/Nextbots/Bot" + std::to_string(i) + ".png");
        stbi_write_png(file.string().c_str(), 256, 256, 4, px.data(), 256 * 4);
    }
    return dir;
}

// Position and scale are relative to the parent; with a null parent they are world values. Only
// meshes that never move afterwards should be passed as static, as the figures' parts are not.
MeshRenderer* AddMesh(Scene& scene, Transform* parent, MeshKind kind, Vec3 pos, Vec3 scale, Color color, bool isStatic) {
    GameObject* go = scene.CreateObject("Mesh", parent);
    go->GetTransform().SetLocalPosition(pos);
    go->GetTransform().SetLocalScale(scale);
    Material m;
    m.color = color;
    m.isStatic = isStatic;
    return go->AddComponent<MeshRenderer>(kind, m);
}

struct MatchScene {
    std::unique_ptr<HeadlessGl> gl;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    Transform* camera = nullptr;
    std::vector<Transform*> figures;
    std::filesystem::path assets;

    // The order matters: SDL reads the driver variable when its video part starts, the GL context
    // has to exist before the render system uses it, and the pictures and asset folder have to be
    // in place before the renderers ask for them by name.
    MatchScene(bool outlines) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        gl = std::make_unique<HeadlessGl>(1280, 720);
        assets = MakePictures(25);
        Resources::SetAssetsDirectory(assets);
        engine = std::make_unique<Engine>();
        render = &engine->AddSystem<RenderSystem>(&engine->GetScene());
        render->SetTarget(gl->Target());
        Scene& s = engine->GetScene();
        // These settings are shared by the whole process, so the destructor resets them for the
        // next benchmark.
        RenderSettings& rs = RenderSettings::Current();
        rs.fogEnabled = true;
        rs.fogStart = 20;
        rs.fogEnd = 90;

        GameObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 1.7f, -50});
        auto* c = cam->AddComponent<Camera>();
        c->SetClipPlanes(0.1f, 150);
        // Clearing to the fog colour lets geometry fade into the background: fog is complete at
        // 90, well before the far plane at 150 cuts anything off.
        c->SetClearColor(rs.fogColor);
        camera = &cam->GetTransform();
        GameObject* sun = s.CreateObject("Sun");
        sun->GetTransform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<DirectionalLight>();

        // A fixed seed gives the scenes with and without outlines the same layout, so their
        // difference in time comes from the outlines.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-58, 58), len(2, 12);
        const Color wall[3] = {{0.7f, 0.7f, 0.65f, 1}, {0.55f, 0.4f, 0.3f, 1}, {0.4f, 0.45f, 0.5f, 1}};
        AddMesh(s, nullptr, MeshKind::Box, {0, -0.5f, 0}, {120, 1, 120}, wall[0], true);
        // Starts at 1 because the floor is the first of the 300 boxes. Odd and even walls run
        // along different axes, and i % 3 spreads them over the materials.
        for (int i = 1; i < 300; ++i) {
            const bool alongX = i % 2 == 0;
            AddMesh(s, nullptr, MeshKind::Box, {pos(rng), 1.5f, pos(rng)},
                    alongX ? Vec3(len(rng), 3, 0.4f) : Vec3(0.4f, 3, len(rng)), wall[i % 3], true);
        }
        for (int i = 0; i < 40; ++i) {
            GameObject* bot = s.CreateObject("Nextbot");
            bot->GetTransform().SetPosition({pos(rng), 1.5f, pos(rng)});
            // With 40 sprites on 25 pictures, numbers 0 to 14 are used twice and the rest once.
            bot->AddComponent<PictureRenderer>("Textures/Nextbots/Bot" + std::to_string(i % 25), Vec2(3, 3));
        }
        for (int i = 0; i < 14; ++i) {
            GameObject* human = s.CreateObject("Human");
            human->GetTransform().SetPosition({pos(rng) * 0.5f, 0, pos(rng) * 0.5f});
            Transform* t = &human->GetTransform();
            // Blue drops by 0.04 per figure, from 0.8 to 0.28, so no two figures share a body
            // colour.
            const Color skin{0.2f + 0.05f * float(i % 10), 0.4f, 0.8f - 0.04f * float(i), 1};
            AddMesh(s, t, MeshKind::Capsule, {0, 0.9f, 0}, {0.5f, 0.45f, 0.5f}, skin, false);
            AddMesh(s, t, MeshKind::Sphere, {0, 1.65f, 0}, Vec3(0.35f), {0.9f, 0.75f, 0.6f, 1}, false);
            AddMesh(s, t, MeshKind::Box, {0.35f, 1.1f, 0.1f}, {0.12f, 0.5f, 0.12f}, skin, false);
            AddMesh(s, t, MeshKind::Box, {-0.35f, 1.1f, 0.1f}, {0.12f, 0.5f, 0.12f}, skin, false);
            auto* label = human->AddComponent<TextLabel3D>("Player" + std::to_string(i), Color{1, 1, 1, 1});
            label->SetOffset({0, 2.1f, 0});
            label->SetHeight(0.3f);
            if (outlines) {
                auto* o = human->AddComponent<Outline>();
                o->SetOutlineColor({1, 0.3f, 0.1f, 1});
                o->SetWidth(0.03f);
            }
            // The scene owns these transforms; the pointers are valid only until the engine is
            // destroyed.
            figures.push_back(t);
        }
    }
    ~MatchScene() {
        engine.reset(); // frees GL objects while the context lives
        gl.reset();
        RenderSettings::Reset();
        // With an error code remove_all reports a failed deletion there instead of throwing, which
        // would end the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    void Frame(int i) {
        // Ten degrees a frame, so the views repeat after 36 frames: frame 37 looks the same way as
        // frame 1.
        camera->SetEulerAngles({5, float(i % 36) * 10, 0}); // 36 views around the map
        // Figures drift by -0.01, 0 or 0.01 in x depending on k % 3, and by 0.01 in z, so the
        // moving objects have new transforms in every frame.
        for (std::size_t k = 0; k < figures.size(); ++k) figures[k]->Translate({0.01f * float(k % 3) - 0.01f, 0, 0.01f});
        engine->Frame(1.0f / 60);
        gl->Finish();
    }
};

void RunMatchFrames(benchmark::State& state, bool outlines) {
    MatchScene scene(outlines);
    int i = 0;
    scene.Frame(i++); // builds the static batches and uploads textures
    // The counts depend on where the camera looks, so they are summed over the frames and
    // averaged; the warm-up frame is left out.
    double calls = 0, sprites = 0, triangles = 0, frames = 0;
    for (auto _ : state) {
        scene.Frame(i++);
        const RenderStats& s = scene.render->Stats();
        calls += s.drawCalls;
        sprites += s.sprites;
        triangles += s.triangles;
        ++frames;
    }
    state.counters["draw_calls"] = calls / frames;
    state.counters["sprites"] = sprites / frames;
    state.counters["triangles"] = triangles / frames;
    state.counters["static_batches"] = scene.render->Stats().staticBatches;
}

void BM_MatchFrame(benchmark::State& state) { RunMatchFrames(state, true); }
void BM_MatchFrameNoOutlines(benchmark::State& state) { RunMatchFrames(state, false); }

// The floor of the cost: one clear of the 1280x720 target and a read-back-free finish.
void BM_ClearOnly(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HeadlessGl gl(1280, 720);
    {
        // The inner scope destroys the engine before the context, the same order that ~MatchScene
        // keeps by hand.
        Engine engine;
        auto& render = engine.AddSystem<RenderSystem>(&engine.GetScene());
        render.SetTarget(gl.Target());
        GameObject* cam = engine.GetScene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        for (auto _ : state) {
            // The scene holds a camera and no meshes, so this is the fixed cost to subtract when
            // judging the match frames.
            engine.Frame(1.0f / 60);
            gl.Finish();
        }
    }
}

} // namespace

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFrameNoOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
