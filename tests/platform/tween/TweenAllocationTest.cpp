/*
 * Proves that a warmed-up tween service starts, steps and completes tweens without touching the
 * heap. One uncounted round lets storage reach its working size, then five identical rounds run
 * with counting on.
 */
#include "support/AllocationCounter.h"
#include "TweenFixture.h"

namespace arena::test {
namespace {

TEST_F(TweenTest, StartingAndRunningManyTweensDoesNotAllocate) {
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    Canvas* canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
    constexpr int kCount = 200;
    std::vector<RectTransform*> rects;
    for (int i = 0; i < kCount; ++i) rects.push_back(Ui::CreateElement("r", *canvas->GetRect()));
    std::vector<float> values(kCount, 0.0f);
    int completed = 0;
    auto round = [&] {
        for (int i = 0; i < kCount; ++i) {
            tweens.MoveAnchored(*rects[i], Vec2(static_cast<float>(i), 10), 0.3f).OnComplete([&completed] { ++completed; });
            tweens.Float(values[i], 1, 0.2f, rects[i]).SetEase(Easing::OutBack);
        }
        // 0.4 s outlasts both durations, so each round ends with no tween left and the next can
        // reuse the slots.
        Frames(4);
    };
    // Each round runs two tweens per rect, 400 at once.
    tweens.Reserve(2 * kCount);
    round(); // warm-up

    long before;
    {
        CountAllocations counting;
        before = AllocationCount();
        for (int r = 0; r < 5; ++r) round();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // Six rounds count the warm-up; only the move tweens carry a callback, giving 1200.
    EXPECT_EQ(completed, 6 * kCount);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(rects[7]->AnchoredPosition(), Vec2(7, 10));
}

} // namespace
} // namespace arena::test
