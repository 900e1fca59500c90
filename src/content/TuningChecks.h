#pragma once
// The range checks every template-data reader makes: each reads the field
// and fails it (file and field named) when the value is out of its range.
#include "config/JsonFieldReader.h"

namespace TuningChecks {

float Positive(const JsonFieldReader& r);                    // > 0
float NonNegative(const JsonFieldReader& r);                 // >= 0
float InRange(const JsonFieldReader& r, float min, float max); // min..max, both included
int Count(const JsonFieldReader& r, int min, int max);       // a whole number, min..max
bool Flag(const JsonFieldReader& r);                         // 0 or 1

} // namespace TuningChecks
