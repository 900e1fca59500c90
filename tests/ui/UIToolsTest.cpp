/*
 * Fixes the text the game shows for amounts of money. ShrinkWorker is tested with 64-bit whole
 * numbers, and ToMoneyFormat with other number types, which it first brings to a whole number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui/UITools.h"

namespace {

using Orvik::UI::Tools::UITools;

TEST(MoneyFormat, ShrinksBySuffixWithTheRowsDecimals) {
    // The number of decimals depends on size and suffix: 12345678 keeps two as 12.35M and
    // 123456789 one as 123.5M, but with B and T one decimal is already used at 12.3.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1125, "1.13K"},          // an exact half: away from zero
        {1005, "1K"},             // 1.005 lies below the half in binary
        {1100, "1.1K"},           // trailing zero dropped
        {99999, "100K"},          // two decimals round up to 100
        {100000, "100K"},
        {123456, "123.5K"},
        {1000000, "1M"},
        {12345678, "12.35M"},
        {123456789, "123.5M"},
        {1000000000, "1B"},
        {12345678901, "12.3B"},
        {1234567890123, "1.23T"},
        {12345678901234, "12.3T"},
        {1500000000000000, "1.5Qa"},
        {25000000000000000, "25Qa"},
        {-5000, "-5,000"},        // negative values never take a suffix
        {-999, "-999"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::max(), "9.22Qi"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(UITools::ShrinkWorker(value), text) << value;
}

// Two roundings follow different rules. The whole number goes to even on a half (998.5 gives 998),
// while the shortened value goes away from zero (1125 gives 1.13K).
TEST(MoneyFormat, AnyNumberRoundsHalvesToEvenFirst) {
    EXPECT_EQ(UITools::ToMoneyFormat(999.5), "1K");    // 1000
    EXPECT_EQ(UITools::ToMoneyFormat(998.5), "998");   // to even
    EXPECT_EQ(UITools::ToMoneyFormat(1234.4f), "1.23K");
    EXPECT_EQ(UITools::ToMoneyFormat(-2.5), "-2");
    EXPECT_EQ(UITools::ToMoneyFormat(42), "42");
    EXPECT_EQ(UITools::ToMoneyFormat(1e30), "9.22Qi") << "beyond the 64-bit range: its largest value";
}

} // namespace
