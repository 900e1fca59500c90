#pragma once
// Checking and cleaning text that comes from outside the program (data
// files, the saved state) before it reaches a terminal or a JSON writer.
#include <string>
#include <string_view>

namespace arena {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` safe to print on one terminal line: control characters (U+0000 to
// U+001F, U+007F to U+009F) and bytes that are not well-formed UTF-8 are
// written as "\xHH" (each byte of a C1 character), a backslash as "\\";
// everything else is kept.
std::string PrintableText(std::string_view text);

} // namespace arena
