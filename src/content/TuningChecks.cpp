/*
 * Reads one number through the field reader, tests it against a range and hands it back, reporting
 * a bad value through the reader's Fail.
 */
#include "content/TuningChecks.h"

#include <string>

namespace TuningChecks {

float Positive(const JsonFieldReader& r) {
    const float v = r.Float();
    // Written as a negation so that NaN, which compares false with everything, fails too; v <= 0
    // would let it through.
    if (!(v > 0)) r.Fail("must be greater than 0");
    return v;
}

float NonNegative(const JsonFieldReader& r) {
    const float v = r.Float();
    if (!(v >= 0)) r.Fail("must be 0 or more");
    return v;
}

float InRange(const JsonFieldReader& r, float min, float max) {
    const float v = r.Float();
    if (!(v >= min && v <= max)) r.Fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

int Count(const JsonFieldReader& r, int min, int max) {
    const int v = r.Int32();
    if (v < min || v > max) r.Fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

bool Flag(const JsonFieldReader& r) {
    const int v = r.Int32();
    if (v != 0 && v != 1) r.Fail("must be 0 or 1");
    return v == 1;
}

} // namespace TuningChecks
