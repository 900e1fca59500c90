// The authored assets/Configuration.json: it loads, and its data reads well
// in play (roster colours legible on dark and light panels and told apart,
// resource names in the layout the content expects, ladders that pay out
// every kind of reward).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "config/Configuration.h"
#include "config/ConfigurationNames.h"
#include "platform/base/Random.h"

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;
using RankRewardType = Configuration::RankRewardType;

// Loads the asset on the first call and shares it with the later ones. If loading throws, the
// static stays uninitialised and the next caller tries again.
const Configuration& Shipped() {
    static const std::unique_ptr<Configuration> c =
        Configuration::LoadFile(std::filesystem::path(ARENA_DEFAULT_ASSETS) / "Configuration.json");
    return *c;
}

// Undoes the sRGB transfer curve for a channel from 0 to 1: a straight line near black, a power
// above it. The formulas below need linear light.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const arena::Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// Contrast ratio as web accessibility rules define it, independent of argument order. It runs from
// 1 for equal luminance to 1.05 / 0.05 = 21 for white on black.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Lab {
    double L, A, B;
};

// Goes from linear RGB through XYZ, scaled to a D65 white, to CIELAB, where distances follow seen
// difference better than in RGB. White lands near L 100 with A and B near 0; for black f gives
// 16/116, and 116 * 16/116 - 16 = 0.
Lab ToLab(const arena::Color& c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const arena::Color& a, const arena::Color& b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.A - q.A) * (p.A - q.A) + (p.B - q.B) * (p.B - q.B));
}

// Legible as text on black (3:1) and as a name or bar on white (2.5:1).
void ExpectLegible(const arena::Color& c, const std::string& what) {
    // Solved for luminance, the two limits leave a band: at least 0.05 * 3 - 0.05 = 0.10 for black
    // and at most 1.05 / 2.5 - 0.05 = 0.37 for white.
    const double l = Luminance(c);
    EXPECT_GE(Contrast(l, 0.0), 3.0) << what << " is too dark, luminance " << l;
    EXPECT_GE(Contrast(l, 1.0), 2.5) << what << " is too light, luminance " << l;
    EXPECT_EQ(c.a, 1.0f) << what << " is not opaque";
}

std::string Hex(const arena::Color& c) {
    // Room for '#', six digits and the terminator. Rounding matters, because a channel such as
    // 176/255 may multiply back to slightly under 176, which a bare cast would turn into 175.
    // Alpha is not shown.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

} // namespace

TEST(ShippedConfiguration, LoadsThroughTheResourceFileAndPassesEveryCheck) {
    EXPECT_NO_THROW(Shipped());
    EXPECT_GE(Shipped().Nextbots().size(), 25u);
    EXPECT_GE(Shipped().RoundTime(), 60) << "a round long enough to climb the leaderboard";
}

TEST(ShippedConfiguration, RosterColoursAreLegibleAndToldApart) {
    // A fixed seed makes the draws repeatable, so a failing run can be run again with the same
    // result.
    arena::Random().Seed(1);
    const auto roster = Shipped().GetLeaderboardPlayers();
    ASSERT_GE(roster.size(), 39u);

    // GetLeaderboardPlayers only exposes as many colours as names; draw
    // rosters until every colour of the list has been seen.
    std::vector<arena::Color> colours;
    for (int draw = 0; draw < 200; ++draw)
        for (const auto& p : Shipped().GetLeaderboardPlayers())
            if (std::none_of(colours.begin(), colours.end(), [&](const arena::Color& c) { return c == p->Color; }))
                colours.push_back(p->Color);
    EXPECT_GE(colours.size(), 40u);

    for (const arena::Color& c : colours) ExpectLegible(c, Hex(c));
    ExpectLegible(Shipped().LeaderboardPlayerColor(), "player colour");
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Starting at i + 1 tests a pair once and never a colour against itself, which would give
        // a distance of 0.
        for (std::size_t k = i + 1; k < colours.size(); ++k)
            EXPECT_GE(DeltaE(colours[i], colours[k]), 20.0) << Hex(colours[i]) << " and " << Hex(colours[k]);
        EXPECT_GE(DeltaE(colours[i], Shipped().LeaderboardPlayerColor()), 15.0)
            << Hex(colours[i]) << " is too close to the player's own colour";
    }
}

TEST(ShippedConfiguration, RosterNamesArePrintableAsciiAndSomeCarryDigits) {
    arena::Random().Seed(2);
    int withDigits = 0;
    for (const auto& p : Shipped().GetLeaderboardPlayers()) {
        // The lower bound also shuts out the space, and bytes above 127 fail one bound or the
        // other whether char is signed or not.
        EXPECT_TRUE(std::all_of(p->Name.begin(), p->Name.end(), [](char c) { return c > ' ' && c < 127; })) << p->Name;
        EXPECT_LE(p->Name.size(), 16u) << p->Name << " is too long for a leaderboard row";
        withDigits += std::any_of(p->Name.begin(), p->Name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    }
    EXPECT_GE(withDigits, 3);
}

TEST(ShippedConfiguration, ResourceNamesFollowTheContentLayout) {
    const Configuration& c = Shipped();
    std::set<std::string> labels;
    for (const auto& bot : c.Nextbots()) {
        EXPECT_TRUE(labels.insert(bot.Name).second) << bot.Name << " twice";
        EXPECT_EQ(bot.Preview, "Textures/Nextbots/" + bot.Name);
        EXPECT_EQ(bot.Sound, "Sounds/Nextbots/" + bot.Name);
    }
    for (MapType type : {MapType::Labyrinth, MapType::BigCity, MapType::DeDust2, MapType::Lloydminster, MapType::Backrooms}) {
        const auto map = c.GetMapInfo(type);
        const std::string name(ToString(type));
        EXPECT_EQ(map.Type, type);
        EXPECT_EQ(map.Preview, "Textures/Maps/" + name + "_Preview");
        EXPECT_EQ(map.Thumbnail, "Textures/Maps/" + name + "_Thumbnail");
    }
    for (PlayerType side : {PlayerType::Human, PlayerType::Nextbot}) EXPECT_FALSE(c.GetPlayerInfo(side).Icon.empty());

    arena::Random().Seed(3);
    std::set<std::string> skins;
    // Skins can be seen just by drawing them; 500 draws make it very unlikely that one of a few
    // skins never turns up.
    for (int i = 0; i < 500; ++i) skins.insert(c.GetRandomHumanSkin());
    EXPECT_GE(skins.size(), 3u);
    // rfind limited to position 0 is a prefix test.
    for (const auto& skin : skins) EXPECT_EQ(skin.rfind("Materials/HumanSkins/", 0), 0u) << skin;
}

TEST(ShippedConfiguration, EachLadderPaysCoinsOpensTheLockedMapsAndAwardsSkins) {
    for (PlayerType side : {PlayerType::Human, PlayerType::Nextbot}) {
        const auto& ladder = Shipped().GetRanksInfo(side);
        EXPECT_GE(ladder.size(), 10u) << ToString(side);
        std::set<RankRewardType> kinds;
        std::set<MapType> opened;
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            kinds.insert(ladder[i].RewardType);
            // The guard matters because rewards of other types carry a RewardId too. The set
            // counts a map once, and the later comparison wants exactly three: Labyrinth or
            // BigCity as a reward would fail it too.
            if (ladder[i].RewardType == RankRewardType::Map) opened.insert(Configuration::MapOfReward(ladder[i].RewardId));
            if (i == 0) {
                EXPECT_FALSE(ladder[i].RankName.empty()) << "the first milestone is the starting rank";
            }
        }
        EXPECT_TRUE(kinds.count(RankRewardType::Gold) && kinds.count(RankRewardType::Map) && kinds.count(RankRewardType::Skin))
            << ToString(side);
        EXPECT_EQ(opened, (std::set<MapType>{MapType::DeDust2, MapType::Lloydminster, MapType::Backrooms})) << ToString(side);
        EXPECT_EQ(ladder[0].RewardType, RankRewardType::None) << "milestone 0 is never rewarded";
    }
}

TEST(ShippedConfiguration, NextbotsOutpaceWalkersAndRunnersCanEscapeRoamers) {
    const Configuration& c = Shipped();
    // Together the three lines fix the order walk < roam <= run < follow; only running and roaming
    // may be equal.
    EXPECT_GT(c.NextbotDefaultSpeed(), c.HumanDefaultSpeed());
    EXPECT_GE(c.HumanRunSpeed(), c.NextbotDefaultSpeed());
    EXPECT_GT(c.NextbotFollowSpeed(), c.HumanRunSpeed());
}
