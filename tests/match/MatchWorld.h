#pragma once
// The match tests' world: the shared headless game, and every map.
#include <vector>

#include "support/GameWorld.h"

using MatchWorld = GameWorld;

inline const std::vector<Configuration::MapType>& AllMaps() {
    static const std::vector<Configuration::MapType> maps{Configuration::MapType::Labyrinth, Configuration::MapType::BigCity,
                                                           Configuration::MapType::DeDust2, Configuration::MapType::Lloydminster,
                                                           Configuration::MapType::Backrooms};
    return maps;
}

