// Costs of the widget layer and the tween service on a screen shaped like
// the game's: a HUD of 40 widgets plus a scoreboard of two 20-row lists
// (about 200 widgets in all).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Ui.h"

using namespace arena;

namespace {

struct Screen {
    Engine engine;
    UiEventSystem& events = engine.AddSystem<UiEventSystem>();
    Canvas* canvas = nullptr;
    RectTransform* firstRowButton = nullptr;
    std::vector<RectTransform*> hud;

    Screen() {
        Canvas::SetScreenSize({2400, 1080});
        canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
        RectTransform* root = canvas->GetRect();
        for (int i = 0; i < 40; ++i) {
            RectTransform* w = Ui::CreateElement("hud", *root);
            w->Place({(i % 8) / 8.0f, (i / 8) / 5.0f}, {60, 60}, {100, 100});
            w->Owner()->AddComponent<Image>();
            hud.push_back(w);
        }
        for (int side = 0; side < 2; ++side) {
            RectTransform* view = Ui::CreateElement("view", *root);
            view->Place({0.3f + 0.4f * side, 0.5f}, {0, 0}, {600, 800});
            view->Owner()->AddComponent<Image>();
            view->Owner()->AddComponent<RectMask>();
            auto* scroll = view->Owner()->AddComponent<ScrollRect>();
            RectTransform* content = Ui::CreateElement("content", *view);
            content->Place({0, 1}, {0, 0}, {600, 0}, {0, 1});
            auto* group = content->Owner()->AddComponent<VerticalLayoutGroup>();
            group->SetFitContent(true);
            group->SetControlChildSize(true, false);
            group->SetSpacing(4);
            scroll->SetContent(content);
            for (int r = 0; r < 20; ++r) {
                RectTransform* row = Ui::CreateElement("row", *content);
                row->SetSizeDelta({600, 60});
                row->Owner()->AddComponent<Image>();
                row->Owner()->AddComponent<Button>();
                if (!firstRowButton) firstRowButton = row;
                for (int l = 0; l < 2; ++l) {
                    RectTransform* label = Ui::CreateElement("label", *row);
                    label->Place({0.25f + 0.5f * l, 0.5f}, {0, 0}, {250, 50});
                    label->Owner()->AddComponent<Text>("Player")->SetRaycastTarget(false);
                }
            }
        }
        canvas->RebuildLayout();
    }
};

// A full layout of the screen: what one change (a tweened button, a new row) costs.
void BM_UiRebuildLayout(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.canvas->RebuildLayout();
    state.counters["widgets"] = 40 + 2 * (2 + 20 * 3);
}
BENCHMARK(BM_UiRebuildLayout);

// The once-a-frame check for unsignalled changes (sibling order, re-parenting)
// on an unchanged screen.
void BM_UiStructureCheck(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.engine.GetClock().frameCount++;
        s.canvas->EnsureLayout();
    }
}
BENCHMARK(BM_UiStructureCheck);

void BM_UiRaycast(benchmark::State& state) {
    Screen s;
    const Vec2 p = s.firstRowButton->ScreenRect().Center();
    for (auto _ : state) benchmark::DoNotOptimize(RaycastUi(p));
}
BENCHMARK(BM_UiRaycast);

void BM_UiTap(benchmark::State& state) {
    Screen s;
    const Vec2 p = s.firstRowButton->ScreenRect().Center();
    for (auto _ : state) {
        s.events.PointerDown(0, p);
        s.events.PointerUp(0, p);
    }
}
BENCHMARK(BM_UiTap);

void BM_UiDrawList(benchmark::State& state) {
    Screen s;
    std::vector<UiDrawItem> items;
    items.reserve(512);
    for (auto _ : state) {
        CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiDrawList);

// A frame of the HUD with one button moving under a tween: the tween step,
// the relayout it causes and the draw list.
void BM_UiFrameWithMovingButton(benchmark::State& state) {
    Screen s;
    TweenService& tweens = s.engine.AddSystem<TweenService>();
    std::vector<UiDrawItem> items;
    items.reserve(512);
    for (auto _ : state) {
        if (tweens.ActiveCount() == 0) tweens.MoveAnchored(*s.hud[3], {300, 300}, 0.15f).From(0);
        tweens.Tween(1.0f / 60);
        CollectDrawList(items);
    }
}
BENCHMARK(BM_UiFrameWithMovingButton);

// One step of N running float tweens.
void BM_TweenStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    TweenService& tweens = engine.AddSystem<TweenService>(static_cast<std::size_t>(n));
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tweens.Float(values[static_cast<std::size_t>(i)], 1, 1e9f);
    for (auto _ : state) tweens.Tween(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000);

// Starting a tween with a callback and running it to its end (3 steps).
void BM_TweenStartToEnd(benchmark::State& state) {
    Engine engine;
    TweenService& tweens = engine.AddSystem<TweenService>();
    GameObject* go = engine.GetScene().CreateObject("mover");
    int done = 0;
    for (auto _ : state) {
        tweens.MoveLocal(go->GetTransform(), {1, 2, 3}, 0.05f).OnComplete([&done] { ++done; });
        for (int i = 0; i < 3; ++i) tweens.Tween(1.0f / 60);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_TweenStartToEnd);

} // namespace

BENCHMARK_MAIN();
