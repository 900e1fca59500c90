#pragma once
// Names of the configuration's enumeration values, as used in resource paths
// ("Maps/Map_BigCity"), persistent keys ("Map_DeDust2_Opened") and the asset
// file. ToString gives the value's name, or an empty view for a number that
// is not a declared value; the Parse functions accept exactly those names
// (case-sensitive) and return nullopt otherwise.
#include <optional>
#include <string_view>

#include "config/Configuration.h"

std::string_view ToString(Configuration::MapType value);
std::string_view ToString(Configuration::PlayerType value);
std::string_view ToString(Configuration::RankRewardType value);

std::optional<Configuration::MapType> ParseMapType(std::string_view name);
std::optional<Configuration::PlayerType> ParsePlayerType(std::string_view name);
std::optional<Configuration::RankRewardType> ParseRankRewardType(std::string_view name);
