/*
 * Answers lookups over the loaded tables by scanning short lists or picking one of two stored
 * values, and hands out either copies or references into the object. Randomised results draw on
 * the shared generator, so calling them advances its sequence. Only the lineup setter changes the
 * tables.
 */
#include "config/Configuration.h"

#include "platform/base/Random.h"
#include "tools/ArrayTools.h"

arena::Ref<Configuration> Configuration::_data;

// Reward ids are not MapType values: id 0 gives DeDust2, whose enum value is 3, so a cast would
// pick the wrong map.
Configuration::MapType Configuration::MapOfReward(std::int32_t rewardId) {
    switch (rewardId) {
    case 0: return MapType::DeDust2;
    case 1: return MapType::Lloydminster;
    case 2: return MapType::Backrooms;
    default: return MapType::None;
    }
}

bool Configuration::SetNextbotLineup(std::vector<NextbotInfoPreset> lineup) {
    if (lineup.size() < 25) return false;
    // Frees the old records, so references to elements taken from Nextbots() earlier no longer
    // hold; _builtInNextbots is untouched.
    _nextbots = std::move(lineup);
    return true;
}

const std::string& Configuration::GetRandomHumanSkin() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const int index = arena::Random().Range(0, static_cast<int>(_humanSkins.size()));
    return index < static_cast<int>(_humanSkins.size()) ? _humanSkins[static_cast<std::size_t>(index)] : kNone;
}

Configuration::MapInfoPreset Configuration::GetMapInfo(MapType mapType) const {
    for (const MapInfoPreset& map : _maps)
        if (map.Type == mapType) return map;
    return {};
}

Configuration::PlayerInfoPreset Configuration::GetPlayerInfo(PlayerType playerType) const {
    for (const PlayerInfoPreset& player : _players)
        if (player.Type == playerType) return player;
    return {};
}

arena::Color Configuration::GetPlayerSelectionColor(bool isOn) const {
    return isOn ? _playerSelectionColors.On : _playerSelectionColors.Off;
}

arena::Color Configuration::GetMapSelectionColor(bool isOn) const {
    return isOn ? _mapSelectionColors.On : _mapSelectionColors.Off;
}

std::vector<std::shared_ptr<GamePlayerInfo>> Configuration::GetLeaderboardPlayers() const {
    // Shuffles work on copies, keeping the authored order intact.
    std::vector<std::string> names = _lederboardNames;
    std::vector<arena::Color> colors = _leaderboardColors;
    Velkaro::Tools::Arrays::Shuffle(names);
    Velkaro::Tools::Arrays::Shuffle(colors);

    std::vector<std::shared_ptr<GamePlayerInfo>> roster;
    roster.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto info = std::make_shared<GamePlayerInfo>();
        info->Name = std::move(names[i]);
        info->Score = 0;
        // With 3 names and 2 colours, the third record gets the zero colour.
        info->Color = i < colors.size() ? colors[i] : arena::Color{0, 0, 0, 0};
        roster.push_back(std::move(info));
    }
    return roster;
}

const std::vector<Configuration::RankPreset>& Configuration::GetRanksInfo(PlayerType playerType) const {
    return playerType == PlayerType::Human ? _humansRanks : _nextbotsRanks;
}
