#pragma once
// A match without the menu: chooses the map and side the way the menu tiles
// would, loads the map and hands over to the round the way the loading window
// does at its end. Prints the match summary as JSON.
#include <string>

#include "config/Configuration.h"

namespace HeadlessMatch {

// Selects, loads and starts; false when the start-up scene lacks the menu or map holder.
bool Start(Configuration::MapType map, Configuration::PlayerType side);
// Called once the map's level has spawned everybody (its first frame ran):
// status Game, controls on, HUD on, the countdown and the round timer start.
void BeginRound();
// The summary of the current match as JSON text: map, side, status, round,
// each side's combatants and score, "finished" (the round has ended), then
// "winner" once it has, or "leader" (the side ahead, null on a tie) before.
std::string Summary();

} // namespace HeadlessMatch
