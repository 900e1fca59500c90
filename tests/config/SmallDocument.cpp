/*
 * Builds the valid configuration document that tests load whole or spoil in one place. Lists are
 * filled by loops to the lengths the load checks ask for, then joined with fixed values into one
 * object, returned by value so that a caller may edit its copy. Tests refer to these values by
 * index and number, so a change here has to be matched there.
 */
#include "SmallDocument.h"

#include <cstdio>
#include <string>

namespace {

// The masks keep two digits per channel, so the text fits the 8 bytes with its terminator. The
// last colour, i = 39, is Hex(235, 44, 100) = "#EB2C64".
std::string Hex(int r, int g, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
    return text;
}

nlohmann::json Rank(int score, const char* name, const char* type, const char* description, int id) {
    return {{"RewardTitle", std::string(type) + " reward"}, {"RewardDescription", description}, {"RankName", name},
            {"RankIcon", ""}, {"TargetScore", score}, {"RewardIcon", "Textures/Rewards/Icon"},
            {"RewardType", type}, {"RewardId", id}};
}

} // namespace

nlohmann::json SmallDocument() {
    nlohmann::json names = nlohmann::json::array();
    // The padded zero gives the first ten names two digits, as in "Name07"; the number keeps the
    // names distinct.
    for (int i = 0; i < 39; ++i) names.push_back((i < 10 ? "Name0" : "Name") + std::to_string(i));
    nlohmann::json colors = nlohmann::json::array();
    for (int i = 0; i < 40; ++i) colors.push_back(Hex(40 + i * 5, 200 - i * 4, 100));
    nlohmann::json nextbots = nlohmann::json::array();
    for (int i = 0; i < 25; ++i)
        nextbots.push_back({{"Name", "Bot" + std::to_string(i)},
                            {"Preview", "Textures/Nextbots/Bot" + std::to_string(i)},
                            {"Sound", "Sounds/Nextbots/Bot" + std::to_string(i)}});
    nlohmann::json maps = nlohmann::json::array();
    for (const char* type : {"Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"})
        maps.push_back({{"Name", std::string(type) + " title"},
                        {"Type", type},
                        {"Preview", std::string("Textures/Maps/") + type + "_Preview"},
                        {"Thumbnail", std::string("Textures/Maps/") + type + "_Thumbnail"}});

    // A brace list whose entries are pairs led by a string becomes an object, while the lists of
    // records become arrays. The single skin is wrapped in json::array, because a brace list of
    // one element can be read as that element alone.
    return {
        {"_jumpTime", 5.0},
        {"_weaponBulletsCount", 30},
        {"_maps", maps},
        {"_mapSelectionColors", {{"On", "#FFC83D"}, {"Off", "#FFFFFF40"}}},
        {"_players",
         {{{"Name", "Human"}, {"Type", "Human"}, {"Icon", "Textures/Sides/Human"}},
          {{"Name", "Nextbot"}, {"Type", "Nextbot"}, {"Icon", "Textures/Sides/Nextbot"}}}},
        {"_playerSelectionColors", {{"On", "#00FF00"}, {"Off", "#FF000080"}}},
        {"_playerNonDamageTime", 3.0},
        {"_lederboardNames", names},
        {"_leaderboardColors", colors},
        {"_leaderboardPlayerColor", "#00B0A0"},
        {"_nextbots", nextbots},
        {"_nextbotDefaultSpeed", 7.0},
        {"_nextbotFollowSpeed", 9.0},
        {"_humanDefaultSpeed", 4.0},
        {"_humanRunSpeed", 7.0},
        {"_humanSkins", nlohmann::json::array({"Materials/HumanSkins/Camo"})},
        {"_bulletDamageSize", 10.0},
        {"_nextbotRespawnTime", 4.5},
        {"_roundTime", 180},
        {"_humansRanks",
         {Rank(0, "Rookie", "None", "", 0), Rank(10, "", "Gold", " 250 ", 0),
          Rank(25, "Veteran", "Map", "DeDust2 title", 0)}},
        {"_nextbotsRanks",
         {Rank(0, "Lurker", "None", "", 0), Rank(10, "", "Gold", "250", 0), Rank(25, "Stalker", "Skin", "", 0)}},
    };
}
