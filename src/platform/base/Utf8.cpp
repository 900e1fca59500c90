/*
 * Checks text for well-formed UTF-8 and rewrites it for printing. Both public functions step
 * through it with SequenceLength: IsValidUtf8 stops at the first ill-formed place, while
 * PrintableText escapes one byte there and tries again at the next, so later good text survives.
 */
#include "platform/base/Utf8.h"

#include <cstdint>

namespace arena {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], 0 if none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would break the comparisons with 0x80 and above.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n;
    std::uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms and 0x80 to 0xBF only continue a sequence, so
    // they fall through to 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 == 0xE0) n = 3, lo = 0xA0;
    else if (b0 == 0xED) n = 3, hi = 0x9F; // no surrogates
    else if (b0 >= 0xE1 && b0 <= 0xEF) n = 3;
    else if (b0 == 0xF0) n = 4, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3) n = 4;
    else if (b0 == 0xF4) n = 4, hi = 0x8F; // nothing above U+10FFFF
    else return 0;
    // Must come before the later bytes are read; a sequence cut off by the end of the text is
    // ill-formed.
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

void AppendEscaped(std::string& out, std::uint8_t b) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        const auto b0 = static_cast<std::uint8_t>(text[i]);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F; n == 2 guarantees the second byte
        // exists.
        const bool c1 = n == 2 && b0 == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F;
        if (n == 0 || (n == 1 && (b0 < 0x20 || b0 == 0x7F))) {
            AppendEscaped(out, b0);
            ++i;
        } else if (c1) {
            AppendEscaped(out, b0);
            AppendEscaped(out, static_cast<std::uint8_t>(text[i + 1]));
            i += 2;
        } else if (b0 == '\\') {
            // Doubling keeps escapes unambiguous: an ESC byte prints as \x1b, but those four
            // characters typed literally print as \\x1b.
            out += "\\\\";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace arena
