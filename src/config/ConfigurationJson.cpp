// Reading the configuration asset from JSON.
//
// Layout of assets/Configuration.json: one object whose keys are the field
// names, every key required and no other key allowed (// and /* */ comments
// are accepted in files):
//
//   "_jumpTime": number, "_weaponBulletsCount": integer,
//   "_maps": [ { "Name": text, "Type": MapType name, "Preview": picture, "Thumbnail": picture } ],
//   "_mapSelectionColors": { "On": colour, "Off": colour },
//   "_players": [ { "Name": text, "Type": PlayerType name, "Icon": picture } ],
//   "_playerSelectionColors": { "On": colour, "Off": colour },
//   "_playerNonDamageTime": number, "_lederboardNames": [ text ], "_leaderboardColors": [ colour ],
//   "_leaderboardPlayerColor": colour,
//   "_nextbots": [ { "Name": text, "Preview": picture, "Sound": sound } ],
//   "_nextbotDefaultSpeed", "_nextbotFollowSpeed", "_humanDefaultSpeed", "_humanRunSpeed": number,
//   "_humanSkins": [ material ], "_bulletDamageSize": number, "_nextbotRespawnTime": number,
//   "_roundTime": integer,
//   "_humansRanks", "_nextbotsRanks": [ { "RewardTitle": text, "RewardDescription": text,
//       "RankName": text, "RankIcon": picture, "TargetScore": integer, "RewardIcon": picture,
//       "RewardType": RankRewardType name, "RewardId": integer } ]
//
// Enumeration values are written by name ("BigCity", "Human", "Gold").
// Colours are strings "#RRGGBB" (opaque) or "#RRGGBBAA". Pictures, sounds and
// materials are resource names; "" means none. Integers must be written
// without a fraction ("180", not "180.0").
#include <nlohmann/json.hpp>

#include "config/Configuration.h"
#include "config/ConfigurationNames.h"
#include "config/JsonFieldReader.h"
#include "platform/core/JsonFile.h"

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;
using RankRewardType = Configuration::RankRewardType;

Configuration::SelectionColorPreset ReadSelectionColors(const JsonFieldReader& r) {
    r.ExpectObject({"On", "Off"});
    return {r.Field("On").Color(), r.Field("Off").Color()};
}

Configuration::MapInfoPreset ReadMap(const JsonFieldReader& r) {
    r.ExpectObject({"Name", "Type", "Preview", "Thumbnail"});
    Configuration::MapInfoPreset map;
    map.Name = r.Field("Name").String();
    map.Type = r.Field("Type").EnumName<MapType>(ParseMapType, "MapType");
    map.Preview = r.Field("Preview").String();
    map.Thumbnail = r.Field("Thumbnail").String();
    return map;
}

Configuration::PlayerInfoPreset ReadPlayer(const JsonFieldReader& r) {
    r.ExpectObject({"Name", "Type", "Icon"});
    Configuration::PlayerInfoPreset player;
    player.Name = r.Field("Name").String();
    player.Type = r.Field("Type").EnumName<PlayerType>(ParsePlayerType, "PlayerType");
    player.Icon = r.Field("Icon").String();
    return player;
}

Configuration::NextbotInfoPreset ReadNextbot(const JsonFieldReader& r) {
    r.ExpectObject({"Name", "Preview", "Sound"});
    return {r.Field("Name").String(), r.Field("Preview").String(), r.Field("Sound").String()};
}

Configuration::RankPreset ReadRank(const JsonFieldReader& r) {
    r.ExpectObject({"RewardTitle", "RewardDescription", "RankName", "RankIcon", "TargetScore", "RewardIcon",
                    "RewardType", "RewardId"});
    Configuration::RankPreset rank;
    rank.RewardTitle = r.Field("RewardTitle").String();
    rank.RewardDescription = r.Field("RewardDescription").String();
    rank.RankName = r.Field("RankName").String();
    rank.RankIcon = r.Field("RankIcon").String();
    rank.TargetScore = r.Field("TargetScore").Int32();
    rank.RewardIcon = r.Field("RewardIcon").String();
    rank.RewardType = r.Field("RewardType").EnumName<RankRewardType>(ParseRankRewardType, "RankRewardType");
    rank.RewardId = r.Field("RewardId").Int32();
    return rank;
}

template <typename T, typename ReadFn>
std::vector<T> ReadArray(const JsonFieldReader& r, ReadFn read) {
    const std::size_t count = r.ArraySize();
    std::vector<T> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back(read(r.Item(i)));
    return items;
}

} // namespace

std::unique_ptr<Configuration> Configuration::Parse(const nlohmann::json& document, const std::string& fileName) {
    const JsonFieldReader root(document, "", fileName);
    root.ExpectObject({"_jumpTime", "_weaponBulletsCount", "_maps", "_mapSelectionColors", "_players",
                       "_playerSelectionColors", "_playerNonDamageTime", "_lederboardNames", "_leaderboardColors",
                       "_leaderboardPlayerColor", "_nextbots", "_nextbotDefaultSpeed", "_nextbotFollowSpeed",
                       "_humanDefaultSpeed", "_humanRunSpeed", "_humanSkins", "_bulletDamageSize",
                       "_nextbotRespawnTime", "_roundTime", "_humansRanks", "_nextbotsRanks"});

    const auto text = [](const JsonFieldReader& r) { return r.String(); };
    const auto color = [](const JsonFieldReader& r) { return r.Color(); };

    auto c = std::make_unique<Configuration>();
    c->_jumpTime = root.Field("_jumpTime").Float();
    c->_weaponBulletsCount = root.Field("_weaponBulletsCount").Int32();
    c->_maps = ReadArray<MapInfoPreset>(root.Field("_maps"), ReadMap);
    c->_mapSelectionColors = ReadSelectionColors(root.Field("_mapSelectionColors"));
    c->_players = ReadArray<PlayerInfoPreset>(root.Field("_players"), ReadPlayer);
    c->_playerSelectionColors = ReadSelectionColors(root.Field("_playerSelectionColors"));
    c->_playerNonDamageTime = root.Field("_playerNonDamageTime").Float();
    c->_lederboardNames = ReadArray<std::string>(root.Field("_lederboardNames"), text);
    c->_leaderboardColors = ReadArray<arena::Color>(root.Field("_leaderboardColors"), color);
    c->_leaderboardPlayerColor = root.Field("_leaderboardPlayerColor").Color();
    c->_nextbots = ReadArray<NextbotInfoPreset>(root.Field("_nextbots"), ReadNextbot);
    c->_builtInNextbots = c->_nextbots;
    c->_nextbotDefaultSpeed = root.Field("_nextbotDefaultSpeed").Float();
    c->_nextbotFollowSpeed = root.Field("_nextbotFollowSpeed").Float();
    c->_humanDefaultSpeed = root.Field("_humanDefaultSpeed").Float();
    c->_humanRunSpeed = root.Field("_humanRunSpeed").Float();
    c->_humanSkins = ReadArray<std::string>(root.Field("_humanSkins"), text);
    c->_bulletDamageSize = root.Field("_bulletDamageSize").Float();
    c->_nextbotRespawnTime = root.Field("_nextbotRespawnTime").Float();
    c->_roundTime = root.Field("_roundTime").Int32();
    c->_humansRanks = ReadArray<RankPreset>(root.Field("_humansRanks"), ReadRank);
    c->_nextbotsRanks = ReadArray<RankPreset>(root.Field("_nextbotsRanks"), ReadRank);
    return c;
}

std::unique_ptr<Configuration> Configuration::FromJson(const nlohmann::json& document, const std::string& fileName) {
    std::unique_ptr<Configuration> c = Parse(document, fileName);
    c->Validate(fileName);
    return c;
}

std::unique_ptr<Configuration> Configuration::LoadFile(const std::filesystem::path& path) {
    return FromJson(arena::ReadJsonFile(path, {.comments = true}), path.string());
}
