/*
 * Checks what Configuration accepts and how it reports what it refuses. The document tests start
 * from SmallDocument(), which loads, make one change and expect an arena::AssetError whose Field
 * is the path of the faulty value. FromJson works on documents in memory, with the file name
 * passed in as a label; LoadFile works on real files, where opening and parsing can fail as well.
 * A table drives the single-fault cases, and a fixture with its own temporary folder serves the
 * file tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SmallDocument.h"
#include "config/Configuration.h"

namespace {

using Json = nlohmann::json;

// One way to spoil the small document. Break edits the copy it is given in place, and Field is
// compared whole, with zero-based indexes as in "_nextbots[3].Sound". An empty Field means the
// fault lies in the document itself rather than in a named value.
struct BrokenCase {
    const char* What;
    std::function<void(Json&)> Break;
    const char* Field; // the field the error must name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failing case would be shown as raw bytes instead of its description.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.What; }

// The edits lean on the contents of SmallDocument(). Two of its 40 colours go, leaving 38 for 39
// names, since removing one would still leave enough. The copied map lands at index 5 behind the
// five maps, and the error names that later duplicate, not the first. A list that lacks a required
// entry is reported by its own name, as "_maps" is without Backrooms. An equal threshold is
// refused too: the third becomes 10, like the second. 3000000000 is above 2147483647, the largest
// signed 32-bit value.
const BrokenCase kBrokenCases[] = {
    {"document is not an object", [](Json& d) { d = Json::array({1, 2}); }, ""},
    {"missing round time", [](Json& d) { d.erase("_roundTime"); }, "_roundTime"},
    {"round time with a fraction", [](Json& d) { d["_roundTime"] = 180.0; }, "_roundTime"},
    {"round time as text", [](Json& d) { d["_roundTime"] = "180"; }, "_roundTime"},
    {"round time zero", [](Json& d) { d["_roundTime"] = 0; }, "_roundTime"},
    {"misspelt key", [](Json& d) { d["_roundTimes"] = 10; }, "_roundTimes"},
    {"bullets beyond 32 bits", [](Json& d) { d["_weaponBulletsCount"] = 3000000000u; }, "_weaponBulletsCount"},
    {"jump time beyond a float", [](Json& d) { d["_jumpTime"] = 1e300; }, "_jumpTime"},
    {"jump time zero", [](Json& d) { d["_jumpTime"] = 0; }, "_jumpTime"},
    {"negative non-damage time", [](Json& d) { d["_playerNonDamageTime"] = -1; }, "_playerNonDamageTime"},
    {"negative respawn time", [](Json& d) { d["_nextbotRespawnTime"] = -0.5; }, "_nextbotRespawnTime"},
    {"zero bullet damage", [](Json& d) { d["_bulletDamageSize"] = 0; }, "_bulletDamageSize"},
    {"negative nextbot speed", [](Json& d) { d["_nextbotDefaultSpeed"] = -7; }, "_nextbotDefaultSpeed"},
    {"zero follow speed", [](Json& d) { d["_nextbotFollowSpeed"] = 0; }, "_nextbotFollowSpeed"},
    {"zero human speed", [](Json& d) { d["_humanDefaultSpeed"] = 0; }, "_humanDefaultSpeed"},
    {"run slower than walk", [](Json& d) { d["_humanRunSpeed"] = 3.5; }, "_humanRunSpeed"},
    {"nextbot sound missing", [](Json& d) { d["_nextbots"][3].erase("Sound"); }, "_nextbots[3].Sound"},
    {"nextbot sound a number", [](Json& d) { d["_nextbots"][3]["Sound"] = 5; }, "_nextbots[3].Sound"},
    {"nextbot sound empty", [](Json& d) { d["_nextbots"][3]["Sound"] = ""; }, "_nextbots[3].Sound"},
    {"nextbot with an extra key", [](Json& d) { d["_nextbots"][4]["Speed"] = 3; }, "_nextbots[4].Speed"},
    {"nextbot record is text", [](Json& d) { d["_nextbots"][0] = "Bot"; }, "_nextbots[0]"},
    {"24 nextbots", [](Json& d) { d["_nextbots"].erase(0); }, "_nextbots"},
    {"nextbots not an array", [](Json& d) { d["_nextbots"] = Json::object(); }, "_nextbots"},
    {"38 names", [](Json& d) { d["_lederboardNames"].erase(0); }, "_lederboardNames"},
    {"a name twice", [](Json& d) { d["_lederboardNames"][5] = "Name01"; }, "_lederboardNames[5]"},
    {"a blank name", [](Json& d) { d["_lederboardNames"][7] = "  "; }, "_lederboardNames[7]"},
    {"fewer colours than names",
     [](Json& d) { d["_leaderboardColors"].erase(0); d["_leaderboardColors"].erase(0); }, "_leaderboardColors"},
    {"colour of five digits", [](Json& d) { d["_leaderboardColors"][2] = "#12345"; }, "_leaderboardColors[2]"},
    {"colour with a non-hex digit", [](Json& d) { d["_leaderboardColors"][2] = "#GG0000"; }, "_leaderboardColors[2]"},
    {"colour by name", [](Json& d) { d["_leaderboardColors"][2] = "red"; }, "_leaderboardColors[2]"},
    {"player colour as an array", [](Json& d) { d["_leaderboardPlayerColor"] = {1, 0, 0, 1}; }, "_leaderboardPlayerColor"},
    {"selection colour missing", [](Json& d) { d["_mapSelectionColors"].erase("On"); }, "_mapSelectionColors.On"},
    {"no skins", [](Json& d) { d["_humanSkins"] = Json::array(); }, "_humanSkins"},
    {"blank skin", [](Json& d) { d["_humanSkins"].push_back(""); }, "_humanSkins[1]"},
    {"map type in lower case", [](Json& d) { d["_maps"][1]["Type"] = "bigcity"; }, "_maps[1].Type"},
    {"map type None", [](Json& d) { d["_maps"][0]["Type"] = "None"; }, "_maps[0].Type"},
    {"map type twice",
     [](Json& d) { d["_maps"].push_back(d["_maps"][1]); }, "_maps[5].Type"},
    {"no Backrooms record", [](Json& d) { d["_maps"].erase(4); }, "_maps"},
    {"map without preview", [](Json& d) { d["_maps"][0]["Preview"] = ""; }, "_maps[0].Preview"},
    {"side type unknown", [](Json& d) { d["_players"][0]["Type"] = "Robot"; }, "_players[0].Type"},
    {"no Nextbot side", [](Json& d) { d["_players"].erase(1); }, "_players"},
    {"side twice", [](Json& d) { d["_players"][1]["Type"] = "Human"; }, "_players[1].Type"},
    {"empty ladder", [](Json& d) { d["_nextbotsRanks"] = Json::array(); }, "_nextbotsRanks"},
    {"threshold not rising", [](Json& d) { d["_humansRanks"][2]["TargetScore"] = 10; }, "_humansRanks[2].TargetScore"},
    {"negative threshold", [](Json& d) { d["_humansRanks"][0]["TargetScore"] = -1; }, "_humansRanks[0].TargetScore"},
    {"reward type unknown", [](Json& d) { d["_humansRanks"][1]["RewardType"] = "Coins"; }, "_humansRanks[1].RewardType"},
    {"gold in words", [](Json& d) { d["_nextbotsRanks"][1]["RewardDescription"] = "lots"; }, "_nextbotsRanks[1].RewardDescription"},
    {"gold negative", [](Json& d) { d["_nextbotsRanks"][1]["RewardDescription"] = "-5"; }, "_nextbotsRanks[1].RewardDescription"},
    {"gold with a fraction", [](Json& d) { d["_nextbotsRanks"][1]["RewardDescription"] = "12.5"; }, "_nextbotsRanks[1].RewardDescription"},
    {"gold beyond 32 bits", [](Json& d) { d["_nextbotsRanks"][1]["RewardDescription"] = "9999999999"; }, "_nextbotsRanks[1].RewardDescription"},
    {"gold empty", [](Json& d) { d["_nextbotsRanks"][1]["RewardDescription"] = " "; }, "_nextbotsRanks[1].RewardDescription"},
    {"map reward id of no lockable map", [](Json& d) { d["_humansRanks"][2]["RewardId"] = 3; }, "_humansRanks[2].RewardId"},
    {"map reward titled after another map",
     [](Json& d) { d["_humansRanks"][2]["RewardDescription"] = "Backrooms title"; }, "_humansRanks[2].RewardDescription"},
    {"skin reward without icon", [](Json& d) { d["_nextbotsRanks"][2]["RewardIcon"] = ""; }, "_nextbotsRanks[2].RewardIcon"},
};

class BrokenDocument : public ::testing::TestWithParam<BrokenCase> {};

} // namespace

TEST(ConfigurationLoad, TheSmallDocumentReadsBackFieldByField) {
    const auto c = Configuration::FromJson(SmallDocument(), "small.json");
    EXPECT_EQ(c->JumpTime(), 5.0f);
    EXPECT_EQ(c->WeaponBulletsCount(), 30);
    EXPECT_EQ(c->PlayerNonDamageTime(), 3.0f);
    EXPECT_EQ(c->NextbotDefaultSpeed(), 7.0f);
    EXPECT_EQ(c->NextbotFollowSpeed(), 9.0f);
    EXPECT_EQ(c->HumanDefaultSpeed(), 4.0f);
    EXPECT_EQ(c->HumanRunSpeed(), 7.0f);
    EXPECT_EQ(c->BulletDamageSize(), 10.0f);
    EXPECT_EQ(c->NextbotRespawnTime(), 4.5f);
    EXPECT_EQ(c->RoundTime(), 180);
    const arena::Color player = c->LeaderboardPlayerColor();
    // "#00B0A0" splits into 0x00, 0xB0 = 176 and 0xA0 = 160, scaled by 255. With six digits there
    // is no alpha part, and the colour comes out opaque.
    EXPECT_FLOAT_EQ(player.r, 0.0f);
    EXPECT_FLOAT_EQ(player.g, 176 / 255.0f);
    EXPECT_FLOAT_EQ(player.b, 160 / 255.0f);
    EXPECT_FLOAT_EQ(player.a, 1.0f);

    const auto& ranks = c->GetRanksInfo(Configuration::PlayerType::Human);
    ASSERT_EQ(ranks.size(), 3u);
    EXPECT_EQ(ranks[1].RewardType, Configuration::RankRewardType::Gold);
    // The spaces around the amount do not stop the load, and the text is kept as written rather
    // than trimmed.
    EXPECT_EQ(ranks[1].RewardDescription, " 250 ");
    EXPECT_EQ(ranks[2].TargetScore, 25);
    EXPECT_EQ(ranks[2].RewardType, Configuration::RankRewardType::Map);
    EXPECT_EQ(ranks[2].RankName, "Veteran");
    EXPECT_EQ(ranks[2].RewardIcon, "Textures/Rewards/Icon");
    // The document has one skin, so the random pick can be compared with a fixed value.
    EXPECT_EQ(c->GetRandomHumanSkin(), "Materials/HumanSkins/Camo");
}

TEST_P(BrokenDocument, ThrowsAnAssetErrorNamingTheField) {
    Json document = SmallDocument();
    GetParam().Break(document);
    try {
        Configuration::FromJson(document, "broken.json");
        FAIL() << "loaded without error";
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.File, "broken.json");
        EXPECT_EQ(e.Field, GetParam().Field) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenDocument, ::testing::ValuesIn(kBrokenCases));

TEST(ConfigurationLoad, TheMessageNamesTheFileAndTheField) {
    Json document = SmallDocument();
    document["_nextbots"][3].erase("Sound");
    try {
        Configuration::FromJson(document, "Configuration.json");
        FAIL();
    } catch (const arena::AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Configuration.json"), std::string::npos) << message;
        EXPECT_NE(message.find("_nextbots[3].Sound"), std::string::npos) << message;
        EXPECT_NE(message.find("missing"), std::string::npos) << message;
    }
}

// Gives each test a folder named after it, created before and removed after the test, so that
// files left by one test are not read by another.
class ConfigurationFile : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("config_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Write(const std::string& text) {
        const auto path = _dir / "Configuration.json";
        // Opening the stream truncates an existing file, so a later call replaces the earlier
        // text. The temporary stream is closed by the end of the statement, before the path is
        // returned to a reader.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path _dir;
};

TEST_F(ConfigurationFile, AMissingFileNamesThePath) {
    const auto path = _dir / "Nowhere.json";
    try {
        Configuration::LoadFile(path);
        FAIL();
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.File, path.string());
        EXPECT_EQ(e.Field, "");
    }
    // On some platforms a directory can be opened for reading and fails just at the first read, so
    // checking the open alone would not catch this.
    EXPECT_THROW(Configuration::LoadFile(_dir), arena::AssetError) << "a folder is not a file";
}

TEST_F(ConfigurationFile, MalformedJsonReportsLineAndColumn) {
    // The comma after 1 promises another element, so the parser first stumbles on the closing
    // brace, which is the first character of the fourth line.
    const auto path = Write("{\n  \"_jumpTime\": 5,\n  \"_maps\": [1,\n}\n");
    try {
        Configuration::LoadFile(path);
        FAIL();
    } catch (const arena::AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("line 4, column 1"), std::string::npos) << message;
        // The JSON library starts its own messages with a "[json.exception" tag; the error text
        // must be free of it.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
}

TEST_F(ConfigurationFile, CommentsAreAllowedAndTheDataIsChecked) {
    std::string text = SmallDocument().dump(2);
    // With an indent of 2 the dump begins with a brace and a newline, so the comment lands behind
    // the brace and ends with that line. A compact dump has no newline to find, and insert would
    // throw.
    text.insert(text.find('\n'), "  // round data below");
    EXPECT_EQ(Configuration::LoadFile(Write(text))->RoundTime(), 180);

    Json broken = SmallDocument();
    // The value parses, so this fails in the range check, which shows that LoadFile checks the
    // data as FromJson does.
    broken["_roundTime"] = -3;
    try {
        Configuration::LoadFile(Write(broken.dump()));
        FAIL();
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.Field, "_roundTime");
    }
}
