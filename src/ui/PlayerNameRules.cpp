/*
 * Decides whether a typed name is acceptable and words the reason when it is not. Check validates
 * the encoding first, since Next relies on it, then walks the code points and stops at the first
 * forbidden or undrawable one; length and blankness are judged after the walk.
 */
#include "ui/PlayerNameRules.h"

#include "platform/base/Utf8.h"
#include "platform/render/GameFonts.h"

namespace PlayerNameRules {

namespace {

// Decodes well-formed UTF-8 (checked before).
unsigned Next(std::string_view text, std::size_t& i) {
    // The lead byte gives the length and the top bits, and each further byte adds six. For C3 A9,
    // 0xC3 means two bytes and leaves 3; 3 << 6 | 0x29 is 0xE9. A truncated sequence would be read
    // past its end.
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned c = length == 1 ? b : length == 2 ? (b & 0x1Fu) : length == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    i += static_cast<std::size_t>(length);
    return c;
}

// Control characters, and the invisible format characters that reorder or
// hide text (zero-width marks, bidirectional overrides, the byte-order mark).
bool Control(unsigned c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE000 && c <= 0xF8FF);
}

// Tabs and line breaks need no entry because Control has refused them already.
bool Blank(unsigned c) { return c == ' ' || c == 0xA0 || c == 0x3000; }

} // namespace

Problem Check(std::string_view name) {
    if (!arena::IsValidUtf8(name)) return Problem::InvalidUtf8;
    int count = 0;
    bool visible = false;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned c = Next(name, i);
        if (Control(c)) return Problem::ControlCharacter;
        // The interface's font atlas holds the basic plane only.
        if (c > 0xFFFF || !arena::GameFonts::CanDraw(c)) return Problem::NoGlyph;
        visible |= !Blank(c);
        ++count;
    }
    // Counts code points, not bytes. Twenty spaces report TooLong, while an empty name reaches
    // Blank.
    if (count > kMaxCharacters) return Problem::TooLong;
    if (!visible) return Problem::Blank;
    return Problem::None;
}

std::string_view Hint(Problem problem) {
    switch (problem) {
    case Problem::None: return {};
    case Problem::Blank: return "Type a name";
    case Problem::TooLong: return "At most 16 characters";
    case Problem::InvalidUtf8: return "That text could not be read";
    case Problem::ControlCharacter: return "Letters, digits and signs only";
    case Problem::NoGlyph: return "A character here cannot be shown";
    }
    return {};
}

} // namespace PlayerNameRules
