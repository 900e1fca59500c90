/*
 * Reads a float or double from the front of a character range and reports where the number ended.
 * Both overloads share one Read template, picked at build time: std::from_chars where the library
 * offers it for floating point, else strtof or strtod behind extra checks. On failure value keeps
 * its old contents.
 */
#include "platform/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace arena {

namespace {

#if defined(__cpp_lib_to_chars)
template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#else
// strtod/strtof with what from_chars refuses refused first: leading spaces,
// a '+' and hexadecimal digits. The browser build runs in the C locale.
template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* p = first;
    // Stepping over the minus first lets the checks catch "-0x1F" too, which strtod would read as
    // -31.
    if (p != last && *p == '-') ++p;
    const bool refused = p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v' || *p == '+' ||
                         (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'));
    if (refused) return {first, std::errc::invalid_argument};
    const std::string text(first, last); // strtod wants a terminated string
    char* stop = nullptr;
    errno = 0;
    const T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop)) : static_cast<T>(std::strtod(text.c_str(), &stop));
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    // stop points into the copy, so its distance is carried over to the caller's range: "2.5,7"
    // ends at first + 3.
    const char* end = first + (stop - text.c_str());
    // ERANGE may also mean underflow; only overflow to infinity is refused, and a tiny result is
    // kept.
    if (errno == ERANGE && std::isinf(read)) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}
#endif

} // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) { return Read(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, float& value) { return Read(first, last, value); }

} // namespace arena
