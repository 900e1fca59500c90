#pragma once
// A combatant's display record: name, kills this level and colour. Made by the
// roster (Configuration::GetLeaderboardPlayers) or by the local player, and
// shared by reference (std::shared_ptr) between the combatant and the
// leaderboard rows, so a kill credited to the record shows in every row.
#include <cstdint>
#include <string>

#include "platform/base/Math.h"

struct GamePlayerInfo {
    std::string Name;
    std::int32_t Score = 0;   // kills this level, >= 0 in play
    arena::Color Color;       // RGBA, each channel 0..1
};
