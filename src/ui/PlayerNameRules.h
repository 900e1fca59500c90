#pragma once
// What a player may call themselves: 1 to 16 characters (so the name fits a
// leaderboard row), well-formed UTF-8, each character printable and drawn by
// the game's fonts, not only blanks. Blanks around the name are kept.
#include <string>
#include <string_view>

namespace PlayerNameRules {

inline constexpr int kMaxCharacters = 16;

enum class Problem { None, Blank, TooLong, InvalidUtf8, ControlCharacter, NoGlyph };

Problem Check(std::string_view name);
// The hint shown under the name field; empty for Problem::None.
std::string_view Hint(Problem problem);

} // namespace PlayerNameRules
