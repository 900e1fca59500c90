/*
 * Writes whole numbers as short money text and tells whether the pointer is over the interface.
 * ShrinkWorker picks a scale from a table and lets Decimals write the quotient, and whatever the
 * table does not cover goes to Grouped.
 */
#include "ui/UITools.h"

#include <cstdio>
#include <cstring>

#include "platform/ui/UiEventSystem.h"

namespace Orvik::UI::Tools {

namespace {

struct Step {
    double atLeast;
    double divisor;
    int decimals;
    const char* suffix;
};
// Ordered from the largest threshold down, because the first row that fits wins. Some units have
// two rows, so that longer numbers get fewer decimals: 1,234 gives 1.23K but 123,456 gives 123.5K.
constexpr Step kSteps[] = {
    {1e18, 1e18, 2, "Qi"}, {1e16, 1e15, 1, "Qa"}, {1e15, 1e15, 2, "Qa"}, {1e13, 1e12, 1, "T"}, {1e12, 1e12, 2, "T"},
    {1e10, 1e9, 1, "B"},   {1e9, 1e9, 2, "B"},    {1e8, 1e6, 1, "M"},    {1e6, 1e6, 2, "M"},   {1e5, 1e3, 1, "K"},
    {1e3, 1e3, 2, "K"},
};

// At most `decimals` decimals, rounded half away from zero, no trailing zeros.
std::string Decimals(double quotient, int decimals) {
    const double scale = decimals == 2 ? 100.0 : 10.0;
    const long long scaled = std::llround(quotient * scale);
    const long long unit = static_cast<long long>(scale);
    const long long whole = scaled / unit, fraction = scaled % unit;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    char digits[4];
    // The zero padding keeps the place value: 1,050 has fraction 5, written 05, and gives 1.05K.
    // For 1,200 the fraction 20 loses its zero and gives 1.2K.
    std::snprintf(digits, sizeof digits, decimals == 2 ? "%02lld" : "%01lld", fraction);
    std::size_t length = std::strlen(digits);
    while (length > 0 && digits[length - 1] == '0') --length;
    text.push_back('.');
    text.append(digits, length);
    return text;
}

std::string Grouped(std::int64_t value) {
    const bool negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

} // namespace

std::string UITools::ShrinkWorker(std::int64_t value) {
    const double v = static_cast<double>(value);
    // Negative values are below every threshold and so fall through to Grouped.
    for (const Step& s : kSteps)
        if (v >= s.atLeast) return Decimals(v / s.divisor, s.decimals) + s.suffix;
    return Grouped(value);
}

bool UITools::IsPointerOverUI() {
    const arena::UiEventSystem* events = arena::UiEventSystem::Current();
    return events && events->AnyPointerOverUi();
}

} // namespace Orvik::UI::Tools
