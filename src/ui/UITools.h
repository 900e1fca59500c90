#pragma once
// Interface helpers: the pointer-over-interface test and the compact money
// format ("1.23K", "12.35M", "9.22Qi").
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace Orvik::UI::Tools {

class UITools {
public:
    // Whether the pointer is over any interface element.
    static bool IsPointerOverUI();

    // Any number: rounded to the nearest integer (halves to the even one),
    // then written as ShrinkWorker writes it.
    template <typename T> static std::string ToMoneyFormat(T value) {
        static_assert(std::is_arithmetic_v<T>);
        if constexpr (std::is_integral_v<T>) {
            return ShrinkWorker(static_cast<std::int64_t>(value));
        } else {
            const double v = std::nearbyint(static_cast<double>(value)); // the default rounding is to even
            constexpr double kMax = 9223372036854775807.0;
            if (!(v == v)) return ShrinkWorker(0);
            if (v >= kMax) return ShrinkWorker(std::numeric_limits<std::int64_t>::max());
            if (v <= -kMax) return ShrinkWorker(std::numeric_limits<std::int64_t>::min());
            return ShrinkWorker(static_cast<std::int64_t>(v));
        }
    }
    // From a thousand up a suffix (K, M, B, T, Qa, Qi) with at most two
    // decimals, one from 100K, 100M, 10B, 10T and 10Qa; below a thousand,
    // and every negative value, the whole number grouped by thousands.
    static std::string ShrinkWorker(std::int64_t value);
};

} // namespace Orvik::UI::Tools
