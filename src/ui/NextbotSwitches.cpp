/*
 * Turns the stored on/off switches into the list of nextbots a level plays from. The switches are
 * read from the store afresh at each call, so a change shows in the next count, but SetOn alone
 * leaves the configuration's lineup as it was until Apply runs.
 */
#include "ui/NextbotSwitches.h"

#include <algorithm>

#include "platform/store/PlayerPrefs.h"

namespace NextbotSwitches {

std::string BuiltInKey(const Configuration::NextbotInfoPreset& preset) { return "NextbotOn_BuiltIn_" + preset.Name; }
std::string CustomKey(const CustomNextbots::Entry& entry) { return "NextbotOn_Custom_" + entry.Id; }

bool IsOn(const std::string& key) {
    const arena::KeyValueStore& store = arena::PlayerPrefs();
    // A missing key, or one holding something other than an integer, counts as on.
    return store.KindOf(key) != arena::KeyValueStore::Kind::Integer || store.GetInt(key, 1) != 0;
}

void SetOn(const std::string& key, bool on) { arena::PlayerPrefs().SetInt(key, on ? 1 : 0); }

std::vector<Configuration::NextbotInfoPreset> Lineup(const std::vector<Configuration::NextbotInfoPreset>& builtIns,
                                                     const std::vector<CustomNextbots::Entry>& customs) {
    std::vector<const Configuration::NextbotInfoPreset*> waiting;
    for (const CustomNextbots::Entry& c : customs)
        if (IsOn(CustomKey(c))) waiting.push_back(&c.Preset);
    std::size_t next = 0;
    std::vector<Configuration::NextbotInfoPreset> lineup;
    std::vector<std::size_t> droppable; // switched-off authored ones nobody replaced
    // With A on, B and C off and one custom X on, this gives A, X and leaves C droppable; being
    // short of the minimum, the list then takes C back at its end.
    for (std::size_t i = 0; i < builtIns.size(); ++i) {
        if (IsOn(BuiltInKey(builtIns[i]))) {
            lineup.push_back(builtIns[i]);
        } else if (next < waiting.size()) {
            lineup.push_back(*waiting[next++]);
        } else {
            droppable.push_back(i);
        }
    }
    // Too few switched on (a store edited by hand): the switched-off ones play after all.
    for (std::size_t i = 0; lineup.size() < std::size_t(kMinimumOn) && i < droppable.size(); ++i) lineup.push_back(builtIns[droppable[i]]);
    // A place becomes droppable only when no custom one is waiting, so at most one of these two
    // closing loops adds anything.
    for (; next < waiting.size(); ++next) lineup.push_back(*waiting[next]);
    return lineup;
}

Count Counted(const std::vector<Configuration::NextbotInfoPreset>& builtIns, const std::vector<CustomNextbots::Entry>& customs) {
    Count count;
    for (const auto& b : builtIns) count.on += IsOn(BuiltInKey(b)) ? 1 : 0;
    for (const auto& c : customs) count.on += IsOn(CustomKey(c)) ? 1 : 0;
    count.playing = std::min(count.on, kMinimumOn); // of the switched-on ones
    return count;
}

void Apply(Configuration& configuration) {
    configuration.SetNextbotLineup(Lineup(configuration.BuiltInNextbots(), CustomNextbots::Loaded()));
}

} // namespace NextbotSwitches
