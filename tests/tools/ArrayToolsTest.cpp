/*
 * Checks two container helpers: Shuffle, which reorders items in place using the shared random
 * generator, and RenameKey, which moves a map entry to another key. The Shuffle tests seed the
 * generator first, which also restarts its draw count, so they can check both the resulting order
 * and how many numbers were used. The RenameKey tests compare whole maps, so a lost or leftover
 * entry shows up as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Random.h"
#include "tools/ArrayTools.h"

using Velkaro::Tools::Arrays::RenameKey;
using Velkaro::Tools::Arrays::Shuffle;

namespace {

// Gives 0 to n - 1 in ascending order, so a shuffled copy that sorts back to it has lost and
// repeated nothing.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

} // namespace

TEST(Shuffle, ListsOfNoneOrOneItemStayAsTheyAreAndDrawNothing) {
    arena::Random().Seed(1);
    std::vector<std::string> empty;
    Shuffle(empty);
    std::vector<std::string> one{"solo"};
    Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"solo"});
    EXPECT_EQ(arena::Random().Draws(), 0u);
}

TEST(Shuffle, NItemsDrawNMinusOneNumbersAndKeepEveryItem) {
    for (int n : {2, 3, 10, 39, 40, 257}) {
        arena::Random().Seed(static_cast<std::uint64_t>(n));
        std::vector<int> items = Iota(n);
        Shuffle(items);
        // The last item has no partner left to swap with, hence one draw fewer than there are
        // items.
        EXPECT_EQ(arena::Random().Draws(), static_cast<std::uint64_t>(n - 1)) << n;
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Iota(n)) << "not a permutation for n = " << n;
    }
}

TEST(Shuffle, IsAForwardPassOverTheSharedGenerator) {
    // Same seed, same pass written out by hand: swap i with Range(i, n).
    arena::Random().Seed(77);
    std::vector<int> shuffled = Iota(12);
    Shuffle(shuffled);

    // A separate generator with the same seed, so the expected order is worked out without
    // touching the shared one.
    arena::RandomGenerator reference(77);
    std::vector<int> expected = Iota(12);
    // For 12 items i runs from 0 to 10. The partner may be i itself, which leaves that item in
    // place but still uses a draw.
    for (int i = 0; i + 1 < 12; ++i) std::swap(expected[i], expected[reference.Range(i, 12)]);
    EXPECT_EQ(shuffled, expected);
}

TEST(Shuffle, EveryOrderOfThreeItemsIsEquallyLikely) {
    // A pass that never lets j equal i, or draws j over the whole list,
    // skews these counts far outside the band.
    arena::Random().Seed(2024);
    std::map<std::vector<int>, int> counts;
    constexpr int kRuns = 60000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> items{0, 1, 2};
        Shuffle(items);
        ++counts[items];
    }
    // The loop below sees only orders that occurred, so a missing one has to be caught here.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        // Each order is expected 60000 / 6 = 10000 times. Drawing j over the whole list would give
        // 27 equally likely paths for 6 orders, so counts near 8889 or 11111, well outside the
        // band of 400.
        EXPECT_GT(count, kRuns / 6 - 400);
        EXPECT_LT(count, kRuns / 6 + 400);
    }
}

TEST(Shuffle, WorksOnOtherIndexableContainers) {
    arena::Random().Seed(9);
    std::array<int, 5> fixed{0, 1, 2, 3, 4};
    std::deque<std::string> words{"a", "b", "c", "d"};
    Shuffle(fixed);
    Shuffle(words);
    // The count runs on over both calls: 4 draws for five numbers, then 3 for four words.
    EXPECT_EQ(arena::Random().Draws(), 4u + 3u);
    std::sort(fixed.begin(), fixed.end());
    std::sort(words.begin(), words.end());
    EXPECT_EQ(fixed, (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(words, (std::deque<std::string>{"a", "b", "c", "d"}));
}

TEST(RenameKey, MovesTheValueToTheNewKey) {
    std::map<std::string, int> dic{{"old", 1}, {"other", 2}};
    RenameKey(dic, "old", "new");
    EXPECT_EQ(dic, (std::map<std::string, int>{{"new", 1}, {"other", 2}}));
}

TEST(RenameKey, OverwritesAValueAlreadyUnderTheNewKey) {
    std::unordered_map<std::string, std::string> dic{{"from", "moved"}, {"to", "replaced"}};
    // The moved value wins over the one already there, and the map ends up one entry smaller.
    RenameKey(dic, "from", "to");
    EXPECT_EQ(dic, (std::unordered_map<std::string, std::string>{{"to", "moved"}}));
}

TEST(RenameKey, TheSameKeyLeavesTheValueInPlace) {
    std::map<int, std::string> dic{{1, "one"}, {2, "two"}};
    // Removing the old key after storing under the new one would lose the entry here.
    RenameKey(dic, 2, 2);
    EXPECT_EQ(dic, (std::map<int, std::string>{{1, "one"}, {2, "two"}}));
}

TEST(RenameKey, TakesTheNewKeyFromAnotherEntryOfTheSameDictionary) {
    std::map<std::string, int> dic{{"a", 1}, {"b", 2}};
    const std::string& keyOfB = dic.find("b")->first; // dies when "b" is replaced
    // The new key is passed as a reference into the map itself, so the result must still be filed
    // under "b" although that entry is replaced.
    RenameKey(dic, "a", keyOfB);
    EXPECT_EQ(dic, (std::map<std::string, int>{{"b", 1}}));
}

TEST(RenameKey, AMissingKeyThrowsAndRemovesNothing) {
    std::map<std::string, int> dic{{"a", 1}, {"b", 2}};
    // The target "a" exists, so this also shows that it is not dropped before the source key is
    // found to be missing.
    EXPECT_THROW(RenameKey(dic, "z", "a"), std::out_of_range);
    EXPECT_EQ(dic, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}
