/*
 * Checks what a parsed configuration hands out: defaults, lookups by type, leaderboard rosters,
 * random skins and enumeration names. Most tests take a small in-memory document, edit it where
 * needed, parse it and query the result. Rosters and skins draw from the shared random generator,
 * so those tests seed it first, which makes both the results and the number of draws repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "SmallDocument.h"
#include "config/Configuration.h"
#include "config/ConfigurationNames.h"
#include "platform/base/Random.h"

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;

// Parses a document held in memory. Callers dereference the result unchecked, so a document that
// should fail to parse doesn't belong here.
std::unique_ptr<Configuration> Build(const nlohmann::json& document) {
    return Configuration::Parse(document, "test.json");
}

// Compares floats exactly, with no tolerance. That works because expected colours are written as
// the same division by 255.0f; a parser that rounded differently would fail here.
bool SameColor(const arena::Color& a, const arena::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// Nothing is parsed here, so these are the values of the members themselves. Lookups and the
// random skin must also cope with empty lists.
TEST(ConfigurationDefaults, AFreshObjectHasRespawnTimeFiveAndEveryOtherNumberZero) {
    const Configuration c;
    EXPECT_EQ(c.NextbotRespawnTime(), 5.0f);
    EXPECT_EQ(c.JumpTime(), 0.0f);
    EXPECT_EQ(c.WeaponBulletsCount(), 0);
    EXPECT_EQ(c.PlayerNonDamageTime(), 0.0f);
    EXPECT_EQ(c.NextbotDefaultSpeed(), 0.0f);
    EXPECT_EQ(c.NextbotFollowSpeed(), 0.0f);
    EXPECT_EQ(c.HumanDefaultSpeed(), 0.0f);
    EXPECT_EQ(c.HumanRunSpeed(), 0.0f);
    EXPECT_EQ(c.BulletDamageSize(), 0.0f);
    EXPECT_EQ(c.RoundTime(), 0);
    // Alpha is zero as well, so an unset colour is fully transparent and not opaque black.
    const arena::Color zero{0, 0, 0, 0};
    EXPECT_TRUE(SameColor(c.LeaderboardPlayerColor(), zero));
    EXPECT_TRUE(SameColor(c.GetMapSelectionColor(true), zero));
    EXPECT_TRUE(SameColor(c.GetPlayerSelectionColor(false), zero));
    EXPECT_TRUE(c.Nextbots().empty());
    EXPECT_TRUE(c.GetRanksInfo(PlayerType::Human).empty());
    EXPECT_TRUE(c.GetLeaderboardPlayers().empty());
    EXPECT_EQ(c.GetMapInfo(MapType::Labyrinth).Type, MapType::None);
    EXPECT_EQ(c.GetRandomHumanSkin(), "");
}

// Asks for types that were removed, for None, and for a value outside the enumeration. All of them
// must give a record of type None with empty texts, not an error.
TEST(ConfigurationLookups, AMissingTypeGivesTheEmptyRecord) {
    nlohmann::json doc = SmallDocument();
    // Erases by position in the array, not by type value, so it relies on the order of records in
    // the small document.
    doc["_maps"].erase(2); // DeDust2
    doc["_players"].erase(1); // Nextbot
    const auto c = Build(doc);

    for (MapType missing : {MapType::None, MapType::DeDust2, static_cast<MapType>(42)}) {
        const Configuration::MapInfoPreset map = c->GetMapInfo(missing);
        EXPECT_EQ(map.Type, MapType::None) << static_cast<int>(missing);
        EXPECT_TRUE(map.Name.empty() && map.Preview.empty() && map.Thumbnail.empty());
    }
    for (PlayerType missing : {PlayerType::None, PlayerType::Nextbot}) {
        const Configuration::PlayerInfoPreset player = c->GetPlayerInfo(missing);
        EXPECT_EQ(player.Type, PlayerType::None);
        EXPECT_TRUE(player.Name.empty() && player.Icon.empty());
    }
    // Records that were not removed must still be found, although erasing shifted those behind the
    // gap.
    EXPECT_EQ(c->GetMapInfo(MapType::BigCity).Name, "BigCity title");
    EXPECT_EQ(c->GetMapInfo(MapType::BigCity).Thumbnail, "Textures/Maps/BigCity_Thumbnail");
    EXPECT_EQ(c->GetPlayerInfo(PlayerType::Human).Icon, "Textures/Sides/Human");
}

// Puts one duplicate before the existing city and one after it, so the first record has to win
// over two later ones. For players the duplicate is only appended, and the original must win.
TEST(ConfigurationLookups, TwoRecordsOfOneTypeGiveTheLowerIndex) {
    nlohmann::json doc = SmallDocument();
    doc["_maps"].push_back({{"Name", "Second City"}, {"Type", "BigCity"}, {"Preview", "b"}, {"Thumbnail", "b"}});
    // The explicit object matters: a bare braced list would pick the insert overload that adds
    // each element separately, giving four entries instead of one record.
    doc["_maps"].insert(doc["_maps"].begin(),
                        nlohmann::json::object({{"Name", "First City"}, {"Type", "BigCity"}, {"Preview", "a"}, {"Thumbnail", "a"}}));
    doc["_players"].push_back({{"Name", "Second Human"}, {"Type", "Human"}, {"Icon", "x"}});
    const auto c = Build(doc);
    EXPECT_EQ(c->GetMapInfo(MapType::BigCity).Name, "First City");
    EXPECT_EQ(c->GetPlayerInfo(PlayerType::Human).Name, "Human");
}

// Changing a returned map record must not reach the configuration. Ladders and the nextbot list
// are returned by reference, shown by equal addresses on repeated calls, so such a reference must
// not outlive the configuration.
TEST(ConfigurationLookups, RecordsAreCopiesAndLaddersAreTheArraysThemselves) {
    const auto c = Build(SmallDocument());
    Configuration::MapInfoPreset map = c->GetMapInfo(MapType::Labyrinth);
    map.Name = "changed";
    EXPECT_EQ(c->GetMapInfo(MapType::Labyrinth).Name, "Labyrinth title");

    EXPECT_EQ(&c->GetRanksInfo(PlayerType::Human), &c->GetRanksInfo(PlayerType::Human));
    EXPECT_EQ(&c->Nextbots(), &c->Nextbots());
    EXPECT_EQ(c->Nextbots().size(), 25u);
    EXPECT_EQ(c->Nextbots()[3].Sound, "Sounds/Nextbots/Bot3");
}

// Human is the only special case; None and the unknown value 7 fall through to the nextbot ladder.
// Addresses are compared, so an equal copy would not pass.
TEST(ConfigurationLookups, EverySideButHumanReadsTheNextbotLadder) {
    const auto c = Build(SmallDocument());
    const auto* human = &c->GetRanksInfo(PlayerType::Human);
    const auto* nextbot = &c->GetRanksInfo(PlayerType::Nextbot);
    EXPECT_NE(human, nextbot);
    EXPECT_EQ(human->at(0).RankName, "Rookie");
    EXPECT_EQ(nextbot->at(0).RankName, "Lurker");
    EXPECT_EQ(&c->GetRanksInfo(PlayerType::None), nextbot);
    EXPECT_EQ(&c->GetRanksInfo(static_cast<PlayerType>(7)), nextbot);
}

// Channels are stored as fractions of 255, so a byte of 128 is expected as 128 / 255, about 0.502.
TEST(ConfigurationLookups, SelectionColoursPickOnOrOff) {
    const auto c = Build(SmallDocument());
    EXPECT_TRUE(SameColor(c->GetPlayerSelectionColor(true), arena::Color{0, 1, 0, 1}));
    EXPECT_TRUE(SameColor(c->GetPlayerSelectionColor(false), arena::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_TRUE(SameColor(c->GetMapSelectionColor(true), arena::Color{1, 200 / 255.0f, 61 / 255.0f, 1}));
    EXPECT_TRUE(SameColor(c->GetMapSelectionColor(false), arena::Color{1, 1, 1, 64 / 255.0f}));
}

TEST(ConfigurationRoster, ThirtyNineNamesAndFortyColoursGiveThirtyNineFreshRecords) {
    const auto c = Build(SmallDocument());
    // Taken from a second copy of the document, so each call must give the same names.
    const std::vector<std::string> names = SmallDocument()["_lederboardNames"];
    // Seeding also has to restart the draw counter, because the generator is shared and the exact
    // count is checked at the end.
    arena::Random().Seed(11);
    const auto roster = c->GetLeaderboardPlayers();
    ASSERT_EQ(roster.size(), 39u);

    // A multiset keeps repeated names, so the comparison proves that each name is used exactly as
    // often as it is listed.
    std::multiset<std::string> seen;
    std::set<std::tuple<float, float, float>> colours;
    for (const auto& info : roster) {
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Score, 0);
        seen.insert(info->Name);
        colours.insert({info->Color.r, info->Color.g, info->Color.b});
    }
    EXPECT_EQ(seen, std::multiset<std::string>(names.begin(), names.end()));
    EXPECT_EQ(colours.size(), 39u) << "each record takes a different colour of the list";
    // Shuffle of 39 names then of 40 colours: 38 + 39 draws.
    EXPECT_EQ(arena::Random().Draws(), 77u);
}

// There is one colour more than there are names, so each roster leaves one colour out. If only the
// names were shuffled, the last colour would never appear.
TEST(ConfigurationRoster, TheFortiethColourAppearsOnlyWhenShuffledIntoPlace) {
    const auto c = Build(SmallDocument());
    // The entry at index 39 of the colour list: red 40 + 195 = 235, green 200 - 156 = 44, blue
    // 100.
    const arena::Color last{(40 + 39 * 5) / 255.0f, (200 - 39 * 4) / 255.0f, 100 / 255.0f, 1};
    int rostersWithLast = 0;
    arena::Random().Seed(5);
    for (int run = 0; run < 400; ++run) {
        const auto roster = c->GetLeaderboardPlayers();
        rostersWithLast += std::any_of(roster.begin(), roster.end(), [&](const auto& p) { return SameColor(p->Color, last); });
    }
    // The colour stays out only when the shuffle leaves it in the 40th place:
    // probability 1/40, so about 10 rosters in 400 lack it.
    EXPECT_GT(rostersWithLast, 370);
    // At least one roster must lack the colour; otherwise it would be getting a fixed place.
    EXPECT_LT(rostersWithLast, 400);
}

TEST(ConfigurationRoster, SuccessiveRostersAreSeparateRecordsWithIndependentPairings) {
    const auto c = Build(SmallDocument());
    arena::Random().Seed(3);
    const auto first = c->GetLeaderboardPlayers();
    const auto second = c->GetLeaderboardPlayers();
    ASSERT_EQ(first.size(), second.size());
    // Both rosters are alive here, so equal addresses could only mean a shared record, not reused
    // memory.
    for (const auto& a : first)
        for (const auto& b : second) ASSERT_NE(a.get(), b.get());

    first[0]->Score = 9;
    for (const auto& b : second) EXPECT_EQ(b->Score, 0) << b->Name;

    // A name keeps its colour from one roster to the next only by chance.
    int sameColour = 0;
    // A name has about 1 chance in 40 of getting the same colour again, so roughly one match is
    // expected among 39, and 10 leaves ample room.
    for (const auto& a : first)
        for (const auto& b : second)
            if (a->Name == b->Name && SameColor(a->Color, b->Color)) ++sameColour;
    EXPECT_LT(sameColour, 10);
}

// Each skin should come up about 1000 times in 3000 calls. The standard deviation is about 26, so
// the margin of 150 is wide, yet a skin that is skipped or favoured would still fall outside it.
TEST(ConfigurationSkins, ARandomSkinIsOneDrawOverTheWholeList) {
    nlohmann::json doc = SmallDocument();
    doc["_humanSkins"] = {"Materials/A", "Materials/B", "Materials/C"};
    const auto c = Build(doc);
    arena::Random().Seed(8);
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[c->GetRandomHumanSkin()];
    // Exactly one draw per call; a method that redraws or shuffles would use more.
    EXPECT_EQ(arena::Random().Draws(), 3000u);
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [skin, count] : counts) {
        EXPECT_GT(count, 850) << skin;
        EXPECT_LT(count, 1150) << skin;
    }
}

// Values without a name give an empty text, and unknown texts give no value. Matching is
// case-sensitive, so "bigcity" is not accepted.
TEST(ConfigurationNames, EnumerationValuesReadAndWriteByName) {
    EXPECT_EQ(ToString(MapType::BigCity), "BigCity");
    EXPECT_EQ(ToString(MapType::Backrooms), "Backrooms");
    EXPECT_EQ(ToString(PlayerType::Nextbot), "Nextbot");
    EXPECT_EQ(ToString(Configuration::RankRewardType::Skin), "Skin");
    EXPECT_EQ(ToString(static_cast<MapType>(6)), "");
    EXPECT_EQ(ToString(static_cast<PlayerType>(-1)), "");
    // A value with no name, or with a name the parser doesn't know, would fail this round trip, so
    // a new map needs both directions.
    for (int i = 0; i <= 5; ++i) {
        const auto type = static_cast<MapType>(i);
        EXPECT_EQ(ParseMapType(ToString(type)), type);
    }
    EXPECT_EQ(ParsePlayerType("Human"), PlayerType::Human);
    EXPECT_EQ(ParseMapType("bigcity"), std::nullopt);
    EXPECT_EQ(ParseMapType(""), std::nullopt);
    EXPECT_EQ(ParseRankRewardType("Gold"), Configuration::RankRewardType::Gold);
}

// Reward ids are their own numbering from 0 to 2, not values of the map enumeration. An id on
// either side of that range gives None.
TEST(ConfigurationNames, MapRewardIdsOpenTheThreeLockedMaps) {
    EXPECT_EQ(Configuration::MapOfReward(0), MapType::DeDust2);
    EXPECT_EQ(Configuration::MapOfReward(1), MapType::Lloydminster);
    EXPECT_EQ(Configuration::MapOfReward(2), MapType::Backrooms);
    EXPECT_EQ(Configuration::MapOfReward(3), MapType::None);
    EXPECT_EQ(Configuration::MapOfReward(-1), MapType::None);
}
