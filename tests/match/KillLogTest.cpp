// The kill log of a seeded round: one event per kill, the credited ones
// summing to the sides' scores, each with a cause that fits its killer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "match/KillLog.h"
#include "match/ScoreboardOrder.h"
#include "MatchWorld.h"

namespace {

TEST(KillLog, ASeededRoundListsEveryCreditedKillPlusTheUncreditedOnes) {
    const std::string path = testing::TempDir() + "kill-log-test.jsonl";
    ASSERT_TRUE(KillLog::OpenFile(path));
    // The fixed seed makes the round repeatable, which the checks for at least one kill on each
    // side depend on.
    MatchWorld world(3);
    world.Load(Configuration::MapType::DeDust2, Configuration::PlayerType::Human);
    world.BeginRound();
    // Five seconds of lead-in plus ninety of play. The time bounds below, -5 to 90, span the same
    // 95 seconds with zero at the end of the lead-in.
    world.Run(5.0 + 90);
    // Closing comes before reading, so that every written line has reached the file. The events in
    // memory outlive the close and are still read below.
    KillLog::CloseFile();

    const ScoreboardTable table = ReadScoreboard(*world.CurrentLevel());
    int uncredited = 0, byHumans = 0, byNextbots = 0;
    for (const KillEvent& e : KillLog::Events()) {
        // An empty killer marks a death nobody is credited with. It is left out of both side
        // tallies, since the scoreboard does not count it either.
        if (e.killer.empty()) {
            ++uncredited;
            EXPECT_TRUE(e.cause == KillCause::PropBlast || e.cause == KillCause::KillVolume) << ToString(e.cause);
            continue;
        }
        EXPECT_NE(e.killerSide, e.victimSide) << e.killer << " killed " << e.victim;
        if (e.killerSide == Configuration::PlayerType::Nextbot) {
            ++byNextbots;
            EXPECT_EQ(e.cause, KillCause::Touch);
        } else {
            ++byHumans;
            EXPECT_NE(e.cause, KillCause::Touch);
            EXPECT_NE(e.cause, KillCause::KillVolume);
        }
        EXPECT_GE(e.time, -5.0);
        EXPECT_LE(e.time, 90.0);
    }
    // Without these two checks, a round with no kills would pass the score comparison as 0 == 0.
    EXPECT_GT(byHumans, 0);
    EXPECT_GT(byNextbots, 0);
    EXPECT_EQ(byHumans, table.humansScore);
    EXPECT_EQ(byNextbots, table.nextbotsScore);

    // The file holds the same events, one JSON object a line.
    std::ifstream in(path);
    std::string line;
    std::size_t lines = 0;
    int fileUncredited = 0;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j.at("event"), "kill");
        ASSERT_TRUE(j.contains("time") && j.contains("victim") && j.contains("victimSide") && j.contains("cause"));
        // A null killer in the file stands for the empty killer name in memory, so both counts
        // must agree.
        fileUncredited += j.at("killer").is_null();
        ++lines;
    }
    EXPECT_EQ(lines, KillLog::Events().size());
    EXPECT_EQ(fileUncredited, uncredited);
    std::remove(path.c_str());
}

} // namespace
