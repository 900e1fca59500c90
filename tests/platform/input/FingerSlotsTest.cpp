#include <gtest/gtest.h>

#include "platform/input/FingerSlots.h"

namespace arena::test {
namespace {

TEST(FingerSlots, FingersTakeTheLowestFreeSlotAndAnEleventhIsRefused) {
    FingerSlots slots;
    for (int i = 0; i < FingerSlots::kMaxFingers; ++i) EXPECT_EQ(slots.Press(1, 1000 + i), i);
    EXPECT_EQ(slots.Press(1, 5000), -1);
    EXPECT_EQ(slots.Release(1, 1003), 3);
    EXPECT_EQ(slots.Release(1, 1003), -1); // already up
    EXPECT_EQ(slots.Press(2, 1003), 3);    // same finger id on another device is another finger
    EXPECT_EQ(slots.Press(2, 1003), 3);    // a repeated down keeps its slot
    EXPECT_EQ(slots.Find(1, 1004), 4);
    EXPECT_EQ(slots.Find(1, 5000), -1);
    slots.Clear();
    EXPECT_EQ(slots.HeldCount(), 0);
    EXPECT_EQ(slots.Press(1, 1009), 0);
}

} // namespace
} // namespace arena::test
