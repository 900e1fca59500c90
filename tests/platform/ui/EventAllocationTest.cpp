/*
 * Counts heap allocations while a small screen handles presses, a drag and draw list collection,
 * and expects none once buffers have grown. One gesture runs uncounted as a warm-up, then twenty
 * run under CountAllocations. A second test shows that the counter does notice an allocation,
 * without which a result of zero would prove nothing.
 */
#include "support/AllocationCounter.h"
#include "UiFixture.h"

namespace arena::test {
namespace {

TEST_F(UiTest, PointerEventsAndDrawListDoNotAllocateInSteadyState) {
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    // A small screen: a list of 30 rows with buttons, and a slider.
    RectTransform* list = Box("list", *root, {0, 1}, {0, 0}, {300, 0}, {0, 1});
    auto* group = Add<VerticalLayoutGroup>(list);
    group->SetFitContent(true);
    group->SetControlChildSize(true, false);
    int clicks = 0;
    for (int i = 0; i < 30; ++i) {
        RectTransform* row = Panel("row", *list, {0.5f, 0.5f}, {0, 0}, {300, 15});
        Add<Button>(row)->OnClick.Subscribe([&clicks] { ++clicks; });
        Add<Text>(Box("label", *row, {0.5f, 0.5f}, {0, 0}, {100, 15}))->SetText("Player");
    }
    auto* slider = Add<Slider>(Panel("slider", *root, {0.5f, 0}, {0, 50}, {400, 30}));
    std::vector<UiDrawItem> items;
    // Room for more than the 61 items expected, so the test's own vector never grows.
    items.reserve(256);
    auto gesture = [&] {
        events.PointerDown(0, {100, 495}); // the first row
        events.PointerUp(0, {100, 495});
        events.PointerDown(1, {400, 50});  // the slider
        events.PointerMove(1, {600, 50});
        events.PointerUp(1, {600, 50});
        CollectDrawList(items);
    };
    gesture(); // warm-up: first layout, vectors grown

    long before;
    {
        CountAllocations counting;
        before = AllocationCount();
        for (int i = 0; i < 20; ++i) gesture();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // One click from the warm-up and twenty from the counted gestures.
    EXPECT_EQ(clicks, 21);
    EXPECT_GT(slider->Value(), 0.5f);
    // Each row gives an Image and a Text, and the slider panel one Image.
    EXPECT_EQ(items.size(), 30u * 2 + 1);
}

} // namespace
} // namespace arena::test

TEST(AllocationCounter, SeesAHeapAllocation) {
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    const long before = arena::test::AllocationCount();
    {
        arena::test::CountAllocations counting;
        // The volatile pointer keeps the compiler from dropping the new and delete pair as unused.
        std::string* volatile text = new std::string(64, 'x');
        delete text;
    }
    EXPECT_GE(arena::test::AllocationCount() - before, 1);
}
