/*
 * Converts three enumerations to and from text through one name table each, where an entry's
 * position is the number of the value it names. Both directions use the same table, so they cannot
 * disagree. The returned views point at string literals and stay valid for the whole run.
 */
#include "config/ConfigurationNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;
using RankRewardType = Configuration::RankRewardType;

// Index = the value's number.
constexpr std::array<std::string_view, 6> kMapNames{"None", "Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"};
constexpr std::array<std::string_view, 3> kPlayerNames{"None", "Human", "Nextbot"};
constexpr std::array<std::string_view, 4> kRewardNames{"None", "Gold", "Map", "Skin"};

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    // Widened to a signed type so that negative numbers and numbers past the table both fail the
    // test before indexing.
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

// "None" is an entry like the others, so it parses successfully; a caller that needs a real value
// has to reject it itself.
template <typename Enum, std::size_t N>
std::optional<Enum> ValueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

} // namespace

std::string_view ToString(MapType value) { return NameOf(kMapNames, value); }
std::string_view ToString(PlayerType value) { return NameOf(kPlayerNames, value); }
std::string_view ToString(RankRewardType value) { return NameOf(kRewardNames, value); }

std::optional<MapType> ParseMapType(std::string_view name) { return ValueOf<MapType>(kMapNames, name); }
std::optional<PlayerType> ParsePlayerType(std::string_view name) { return ValueOf<PlayerType>(kPlayerNames, name); }
std::optional<RankRewardType> ParseRankRewardType(std::string_view name) { return ValueOf<RankRewardType>(kRewardNames, name); }
