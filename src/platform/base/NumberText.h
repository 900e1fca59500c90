#pragma once
// Decimal numbers read from text the way std::from_chars reads them: no
// leading spaces or '+', the C locale whatever the process's, and the end of
// what was read in the result. The browser build's C++ library (libc++ 14)
// has std::from_chars for integers only; these work on every build.
#include <charconv>

namespace arena {

std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

} // namespace arena
