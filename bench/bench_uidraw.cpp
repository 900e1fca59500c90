// Cost of drawing the interface: the in-match HUD (about 26 widgets: stick,
// buttons with icons and a cooldown pie, health bar, ammunition, timer, side
// scores, crosshair, coins, kill feed) plus the 40-row live leaderboard (5
// widgets a row in a masked scroll view) at 1280 x 720 on an off-screen
// context. Emit is the CPU work of turning the widgets into ImGui's draw
// list (CollectDrawList, the widget layer's walk, is part of it); Frame is
// the whole engine frame with the interface, including ImGui's GL rendering
// (here on Mesa's software rasteriser) and glFinish. The atlas build is the
// start-up cost of the font atlas made from the game's texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Ui.h"
#include "platform/uidraw/UiRenderer.h"
#include "platform/window/HeadlessGl.h"
#include "platform/window/ImGuiLayer.h"

using namespace arena;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

HeadlessGl& Gl() {
    static HeadlessGl* gl = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return new HeadlessGl(kWidth, kHeight, ContextOptions{true, false, true}, true);
    }();
    return *gl;
}

RectTransform* Place(RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = Ui::CreateElement("w", parent);
    rt->Place(anchor, pos, size);
    return rt;
}
Image* Img(RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* picture = "", Color c = {1, 1, 1, 1}) {
    Image* i = Place(parent, anchor, pos, size)->Owner()->AddComponent<Image>(picture);
    i->SetColor(c);
    return i;
}
Text* Txt(RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* text, float fontSize,
          Alignment a = Alignment::MiddleCenter) {
    Text* t = Place(parent, anchor, pos, size)->Owner()->AddComponent<Text>(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(a);
    return t;
}

struct Match {
    Engine engine;
    RenderSystem& render = engine.AddSystem<RenderSystem>(&engine.GetScene());
    UiRenderer& ui = engine.AddSystem<UiRenderer>(*Gl().Gui(), render);

    explicit Match(int visibleRows) {
        Gl().MakeCurrent();
        render.SetTarget(Gl().Target());
        Canvas::SetScreenSize({kWidth, kHeight});
        BuildHud();
        BuildLeaderboard(visibleRows);
    }

    void BuildHud() {
        RectTransform& r = *Ui::CreateCanvas(engine.GetScene(), "Hud")->GetRect();
        Img(r, {0, 0}, {300, 300}, {900, 600}, "", {1, 1, 1, 0});            // stick area (invisible)
        Img(r, {1, 0.5f}, {-500, 0}, {1000, 1080}, "", {1, 1, 1, 0});        // look area (invisible)
        Img(r, {0, 0}, {300, 280}, {260, 260}, "Textures/Interface/Coin", {1, 1, 1, 0.5f}); // stick base
        Img(r, {0, 0}, {330, 300}, {120, 120}, "Textures/Interface/Coin");   // knob
        Img(r, {1, 0}, {-220, 260}, {180, 180}, "", {0.8f, 0.2f, 0.2f, 0.8f}); // attack
        Img(r, {1, 0}, {-220, 260}, {120, 60}, "Textures/Weapons/Rifle");
        Img(r, {1, 0}, {-420, 160}, {140, 140}, "", {0.2f, 0.5f, 0.9f, 0.8f}); // jump
        Image* cooldown = Img(r, {1, 0}, {-420, 160}, {140, 140}, "", {0, 0, 0, 0.5f});
        cooldown->SetType(ImageType::Filled);
        cooldown->SetFillMethod(FillMethod::Radial360);
        cooldown->SetFillAmount(0.6f);
        Img(r, {0, 1}, {260, -60}, {400, 36}, "", {0, 0, 0, 0.6f});           // health bar
        Image* health = Img(r, {0, 1}, {260, -60}, {400, 36}, "", {0.2f, 0.9f, 0.3f, 1});
        health->SetType(ImageType::Filled);
        health->SetFillAmount(0.7f);
        Txt(r, {0, 1}, {260, -60}, {400, 36}, "70", 30);
        Txt(r, {1, 0}, {-220, 400}, {300, 60}, "30 / 90", 44);
        Img(r, {0.5f, 1}, {0, -50}, {260, 80}, "", {0, 0, 0, 0.5f});          // round panel
        Txt(r, {0.5f, 1}, {0, -50}, {260, 80}, "02:35", 56);
        Img(r, {0.5f, 1}, {-230, -50}, {64, 64}, "Textures/Sides/Human");
        Txt(r, {0.5f, 1}, {-170, -50}, {80, 64}, "12", 44);
        Img(r, {0.5f, 1}, {230, -50}, {64, 64}, "Textures/Sides/Nextbot");
        Txt(r, {0.5f, 1}, {170, -50}, {80, 64}, "9", 44);
        for (const Vec2 d : {Vec2(-20, 0), Vec2(20, 0), Vec2(0, -20), Vec2(0, 20)})  // crosshair
            Img(r, {0.5f, 0.5f}, d, d.x != 0 ? Vec2(24, 4) : Vec2(4, 24));
        Img(r, {1, 1}, {-260, -50}, {56, 56}, "Textures/Interface/Coin");
        Txt(r, {1, 1}, {-150, -50}, {160, 56}, "1250", 40, Alignment::MiddleLeft);
        const char* feed[] = {"ShadowFox killed Grinface", "Grinface killed PixelPirate", "You killed Boomjaw"};
        for (int i = 0; i < 3; ++i) Txt(r, {1, 1}, {-300, -140.0f - 40 * i}, {560, 40}, feed[i], 30, Alignment::MiddleRight);
    }

    void BuildLeaderboard(int visibleRows) {
        Canvas* c = Ui::CreateCanvas(engine.GetScene(), "Leaderboard", 1);
        RectTransform& r = *c->GetRect();
        // 48 units a row; shorter when many rows must fit on the screen.
        const float rowH = visibleRows > 0 ? std::min(48.0f, 960.0f / static_cast<float>(visibleRows)) : 48.0f;
        Img(r, {0, 0.5f}, {260, 0}, {460, rowH * visibleRows + 80}, "", {0, 0, 0, 0.55f});
        Txt(r, {0, 0.5f}, {260, rowH * visibleRows / 2 + 20}, {440, 50}, "Leaderboard", 36);
        Image* view = Img(r, {0, 0.5f}, {260, -20}, {440, rowH * visibleRows}, "", {0, 0, 0, 0.01f});
        view->Owner()->AddComponent<RectMask>();
        RectTransform& v = *view->GetRect();
        for (int i = 0; i < 40; ++i) {
            RectTransform* row = Place(v, {0.5f, 1}, {0, -rowH * (i + 0.5f)}, {440, rowH - 4});
            row->Owner()->AddComponent<Image>()->SetColor(i % 2 ? Color{1, 1, 1, 0.08f} : Color{1, 1, 1, 0.16f});
            Img(*row, {0, 0.5f}, {70, 0}, {24, 24}, "", {0.9f, 0.3f, 0.2f, 1});
            Txt(*row, {0, 0.5f}, {30, 0}, {50, 40}, std::to_string(i + 1).c_str(), 28);
            Txt(*row, {0, 0.5f}, {230, 0}, {260, 40}, "NoScopeNinja", 28, Alignment::MiddleLeft);
            Txt(*row, {1, 0.5f}, {-40, 0}, {70, 40}, std::to_string(40 - i).c_str(), 28, Alignment::MiddleRight);
        }
    }
};

void Counters(benchmark::State& state, const UiDrawStats& s) {
    state.counters["items"] = s.items;
    state.counters["images"] = s.images;
    state.counters["texts"] = s.texts;
    state.counters["skipped"] = s.skipped;
    state.counters["vertices"] = s.vertices;
    state.counters["drawCommands"] = s.drawCommands;
}

// CPU: the draw-list walk and the ImGui primitives, one frame each.
void BM_UiEmit(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    m.engine.Frame(1.0f / 60); // atlas, textures, layout
    ImGuiLayer& gui = *Gl().Gui();
    for (auto _ : state) {
        ++m.engine.GetClock().frameCount; // a new frame for the layout checks
        gui.BeginFrame();
        const auto t0 = std::chrono::steady_clock::now();
        m.ui.Emit();
        const auto t1 = std::chrono::steady_clock::now();
        gui.EndFrame(Gl().Target());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    Counters(state, m.ui.Stats());
}
BENCHMARK(BM_UiEmit)->Arg(12)->Arg(40)->ArgName("visibleRows")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The widget layer's part of Emit: the walk that lists what to draw.
void BM_CollectDrawList(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    m.engine.Frame(1.0f / 60);
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        ++m.engine.GetClock().frameCount;
        CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawList)->Arg(12)->Arg(40)->ArgName("visibleRows")->Unit(benchmark::kMicrosecond);

// The whole engine frame with the interface, rendered and finished.
void BM_UiFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    m.engine.Frame(1.0f / 60);
    for (auto _ : state) {
        m.engine.Frame(1.0f / 60);
        glFinish();
    }
    Counters(state, m.ui.Stats());
}
// visibleRows 0: the HUD alone (the leaderboard's rows all masked out).
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(12)->Arg(40)->ArgName("visibleRows")->Unit(benchmark::kMicrosecond);

// The same frame with no widgets: the render system's clear plus ImGui's
// fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
    Gl().MakeCurrent();
    Engine engine;
    RenderSystem& render = engine.AddSystem<RenderSystem>(&engine.GetScene());
    render.SetTarget(Gl().Target());
    engine.AddSystem<UiRenderer>(*Gl().Gui(), render);
    engine.Frame(1.0f / 60);
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Start-up: the atlas from Configuration.json and the scene's labels, with
// a few Chinese ones.
void BM_AtlasBuild(benchmark::State& state) {
    Match m(12);
    RectTransform& r = *Ui::CreateCanvas(m.engine.GetScene(), "Menu")->GetRect();
    for (const char* t : {"开始游戏", "设置", "排行榜", "商店", "选择地图"}) Txt(r, {0.5f, 0.5f}, {0, 0}, {300, 60}, t, 40);
    for (auto _ : state) {
        m.ui.BuildFontAtlas();
        state.SetIterationTime(m.ui.LastAtlasBuildMs() / 1000);
    }
    state.counters["characters"] = static_cast<double>(m.ui.Glyphs().Count());
    state.counters["atlasW"] = Gl().Gui()->AtlasWidth();
    state.counters["atlasH"] = Gl().Gui()->AtlasHeight();
}
BENCHMARK(BM_AtlasBuild)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
