#pragma once
// Which nextbots play: every authored and every custom nextbot has a switch,
// on unless the player turned it off, kept in the store under
// "NextbotOn_BuiltIn_<authored name>" and "NextbotOn_Custom_<file name>"
// (1 on, 0 off). At least kMinimumOn stay on: the level needs that many.
//
// The lineup is the authored list with each switched-off nextbot's place
// taken by the next switched-on custom one, in folder order; switched-off
// ones nobody replaces drop out while the list keeps kMinimumOn records, and
// custom ones left without a place follow at the end (a level plays the
// first kMinimumOn of the list, so those wait until a place frees up).
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "ui/CustomNextbots.h"

namespace NextbotSwitches {

inline constexpr int kMinimumOn = 25;

std::string BuiltInKey(const Configuration::NextbotInfoPreset& preset);
std::string CustomKey(const CustomNextbots::Entry& entry);

bool IsOn(const std::string& key);
// Writes the switch to the store at once.
void SetOn(const std::string& key, bool on);

std::vector<Configuration::NextbotInfoPreset> Lineup(const std::vector<Configuration::NextbotInfoPreset>& builtIns,
                                                     const std::vector<CustomNextbots::Entry>& customs);
// How many switched-on nextbots there are, and how many of them play.
struct Count {
    int on = 0;
    int playing = 0;
};
Count Counted(const std::vector<Configuration::NextbotInfoPreset>& builtIns, const std::vector<CustomNextbots::Entry>& customs);

// Sets the configuration's lineup from its authored nextbots, the loaded
// custom ones and the switches.
void Apply(Configuration& configuration);

} // namespace NextbotSwitches
