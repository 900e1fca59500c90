// The whole loop a person plays, driven only by recorded touches: the menu
// on a fresh data folder, a locked map refused, BigCity and Human chosen,
// play, loading, countdown, a round played by the bot, the end-of-round view,
// back to the menu where the reached milestones pay; then a restart keeps
// the coins, the kills and the unlocked map. The assets are the shipped ones
// with a one-minute round and a short ladder, so one round reaches it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

constexpr int kRoundSeconds = 60;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenuLoop : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("arena-menuloop-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "assets");
        for (const auto& entry : fs::directory_iterator(ARENA_DEFAULT_ASSETS))
            if (entry.path().filename() != "Configuration.json") fs::create_directory_symlink(entry.path(), _dir / "assets" / entry.path().filename());
        nlohmann::json config = nlohmann::json::parse(std::ifstream(std::string(ARENA_DEFAULT_ASSETS) + "/Configuration.json"), nullptr, true, true);
        config["_roundTime"] = kRoundSeconds;
        nlohmann::json ladder = nlohmann::json::array();
        ladder.push_back(config["_humansRanks"][0]); // "Rookie" at 0
        ladder.push_back({{"RewardTitle", "250 coins"}, {"RewardDescription", " 250 "}, {"RankName", ""}, {"RankIcon", ""},
                          {"TargetScore", 1}, {"RewardIcon", "Textures/Rewards/Coins"}, {"RewardType", "Gold"}, {"RewardId", 0}});
        ladder.push_back({{"RewardTitle", "New map"}, {"RewardDescription", "Desert Dust"}, {"RankName", "Survivor"},
                          {"RankIcon", "Textures/Ranks/Human_Survivor"}, {"TargetScore", 2},
                          {"RewardIcon", "Textures/Maps/DeDust2_Thumbnail"}, {"RewardType", "Map"}, {"RewardId", 0}});
        ladder.push_back({{"RewardTitle", "1000 coins"}, {"RewardDescription", "1000"}, {"RankName", "Scout"}, {"RankIcon", ""},
                          {"TargetScore", 1000}, {"RewardIcon", "Textures/Rewards/Coins"}, {"RewardType", "Gold"}, {"RewardId", 0}});
        config["_humansRanks"] = ladder;
        std::ofstream(_dir / "assets" / "Configuration.json") << config.dump(2);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(_dir);
    }

    nlohmann::json Arena(const std::string& args) const {
        const fs::path out = _dir / "stdout", err = _dir / "stderr";
        const std::string command = "cd '" + _dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 300 '" ARENA_BINARY
                                    "' --assets assets --data-dir data " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << Read(err);
        return nlohmann::json::parse(Read(out), nullptr, false);
    }

    fs::path _dir;
};

// Touches at points of a 1280 x 720 screen (0..1 from the top left), one tap
// each, and the frames between.
struct Tape {
    std::ostringstream text;
    int frame = 1;
    Tape() { text << "arena-input 1\nseed 7\nframe-time 0.0166666675\n1 screen 1280 720 1280 720\n"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) text << frame++ << " end 0.0166666675\n";
    }
    void Tap(double x, double y) {
        text << frame << " finger down 1 1 " << x << ' ' << y << '\n';
        Frames(3);
        text << frame << " finger up 1 1 " << x << ' ' << y << '\n';
        Frames(12);
    }
};

TEST_F(MenuLoop, APersonPlaysFromTheMenuToTheMenuAndTheRewardsStay) {
    Tape tape;
    tape.Frames(10);
    tape.Tap(0.336, 0.43); // the BigCity tile
    tape.Tap(0.5, 0.43);   // the DeDust2 tile: locked, the choice stays BigCity
    tape.Tap(0.18, 0.86);  // the Human side
    tape.Tap(0.77, 0.86);  // Play
    // Loading (at most about 25 s), the 5 s countdown, the round, then the end-of-round view.
    tape.Frames(60 * (25 + 5 + kRoundSeconds + 10));
    tape.Tap(0.396, 0.898); // its Menu button
    tape.Frames(30);
    std::ofstream(_dir / "loop.txt") << tape.text.str();

    const nlohmann::json first = Arena("--replay loop.txt --autoplay");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first.value("status", ""), "Menu") << first.dump();
    EXPECT_EQ(first.value("map", ""), "BigCity") << "the locked DeDust2 tile took the choice";
    EXPECT_EQ(first.value("side", ""), "Human");
    const nlohmann::json menu = first["menu"];
    const int kills = menu.value("humanKills", 0);
    ASSERT_GE(kills, 2) << "the bot's round reaches the second milestone with this seed: " << first.dump();
    // 250 from the ladder, and 100 more when the humans won the round.
    const int coins = menu.value("coins", 0);
    EXPECT_TRUE(coins == 250 || coins == 350) << coins;
    EXPECT_EQ(menu.value("coinsShown", ""), std::to_string(coins));
    EXPECT_EQ(menu["openedMaps"], nlohmann::json({"Labyrinth", "BigCity", "DeDust2"}));

    const nlohmann::json again = Arena("--headless --frames 3");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again.value("status", ""), "Menu");
    EXPECT_EQ(again["menu"].value("coins", 0), coins);
    EXPECT_EQ(again["menu"].value("coinsShown", ""), std::to_string(coins));
    EXPECT_EQ(again["menu"].value("humanKills", 0), kills);
    EXPECT_EQ(again["menu"]["openedMaps"], first["menu"]["openedMaps"]);
}

} // namespace
