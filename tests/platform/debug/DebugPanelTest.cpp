/*
 * Drives a debug panel through simulated button presses and engine frames, then checks how an
 * option registry lists and runs what a container offers. A press goes into the shared Input
 * state, the next Frame lets the panel react, and Input::EndFrame closes that input frame. Input
 * and the registry are shared by the whole process, so one test resets the input first and the
 * other takes its container out at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/debug/DebugPanel.h"
#include "platform/input/Input.h"

namespace {

using namespace arena;
using namespace arena::debug;

// Down and up both happen before the next frame, so the panel has to notice the press although the
// button is already released when it looks.
void PressPanelButton() {
    const ButtonId id = Input::Button(Input::kDebugPanel);
    Input::SetButton(id, true);
    Input::SetButton(id, false);
}

TEST(DebugPanel, TheButtonOpensAndClosesItAndProfilingRunsOnlyWhileOpen) {
    Input::Reset();
    Engine engine;
    auto& panel = engine.AddSystem<DebugPanel>(nullptr);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(engine.Profiling());
    PressPanelButton();
    engine.Frame(1.0f / 60);
    Input::EndFrame();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(engine.Profiling());
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0f / 60);
        Input::EndFrame();
    }
    // In milliseconds: 1000 / 60 is about 16.67. The sixty frames before it give the panel a full
    // second of samples.
    EXPECT_NEAR(panel.Split().frame, 1000.0 / 60, 0.01);
    EXPECT_GE(panel.Split().physics, 0);
    PressPanelButton();
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(engine.Profiling());
    // Profiling that was on before the panel opened stays on after it closes.
    engine.SetProfiling(true);
    panel.Open();
    panel.Close();
    EXPECT_TRUE(engine.Profiling());
}

struct TwoCategories : OptionContainer {
    void DescribeOptions(std::vector<Option>& out) const override {
        OptionAttributes late;
        late.sortPriority = 5;
        out.push_back(Option::Number("Late", "A", [] { return 1.0; }, late));
        // Captures this, so the option must not be invoked after its container is gone.
        out.push_back(Option::Action("Press", "B", [this] { ++pressed; }));
        out.push_back(Option::Number("Early", "A", [] { return 2.0; }));
    }
    // Mutable because DescribeOptions is const, which makes the captured this a pointer to const.
    mutable int pressed = 0;
};

TEST(OptionRegistry, ListsCategoriesInFirstSeenOrderAndOptionsBySortPriority) {
    OptionRegistry& registry = OptionRegistry::Instance();
    TwoCategories container;
    registry.AddOptionContainer(&container);
    // Added twice on purpose: category A must still hold two options, not four.
    registry.AddOptionContainer(&container);
    int as = 0;
    // Other containers may be registered too, so A is looked up by name and counted to show it is
    // not listed twice.
    for (const auto& c : registry.Categories())
        if (c.name == "A") {
            ++as;
            ASSERT_EQ(c.options.size(), 2u);
            EXPECT_EQ(c.options[0].name, "Early");
            EXPECT_EQ(c.options[1].name, "Late");
        }
    EXPECT_EQ(as, 1);
    registry.Find("B", "Press")->invoke();
    EXPECT_EQ(container.pressed, 1);
    // Has to happen before container goes out of scope, since the registry was given its address.
    registry.RemoveOptionContainer(&container);
    EXPECT_EQ(registry.Find("B", "Press"), nullptr);
}

} // namespace
