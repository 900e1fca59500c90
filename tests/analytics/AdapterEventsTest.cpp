// What the three adapters hand to their clients for the game's moments: the
// exact events and parameter maps, as they wait in the outbox.
#include <gtest/gtest.h>

#include "AnalyticsWorld.h"
#include "content/PracticeRangeScene.h"
#include "analytics/GA_Analytics.h"
#include "match/Interface.h"
#include "match/RespawnWindow.h"
#include "ui/MenuWindow.h"

namespace analytics_test {
namespace {

using J = nlohmann::ordered_json;

const char* kSixDefaults =
    R"({"total_playtime_min":0,"total_playtime_sec":0,"days_in_game":1,"session_number":1,"user_level":0,"last_level":1})";

J WithDefaults(const J& own) {
    J j = J::parse(kSixDefaults);
    for (const auto& [k, v] : own.items()) j[k] = v;
    return j;
}

std::vector<SentEvent> Named(const std::vector<SentEvent>& all, const std::string& name) {
    std::vector<SentEvent> out;
    for (const auto& e : all)
        if (e.name == name) out.push_back(e);
    return out;
}

TEST(AnalyticsAdapters, AFreshStartOpensTheMenuAndSendsGameStartAndPlaytimeWithTheirLogLines) {
    AnalyticsWorld world;
    const auto events = OutboxAppMetrics(*world.services);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "main_menu");
    EXPECT_EQ(events[0].params, J::parse(kSixDefaults)); // exactly the six, in order
    EXPECT_EQ(events[1].name, "game_start");
    EXPECT_EQ(events[1].params, WithDefaults({{"count", 1}}));
    EXPECT_EQ(events[2].name, "total_playtime");
    EXPECT_EQ(events[2].params, WithDefaults({{"minutes_total", 0}}));
    EXPECT_NE(events[0].id, events[1].id);

    const std::string line = std::string("<color=green>[main_menu] - ") + kSixDefaults + "</color>";
    int found = 0;
    for (const std::string& l : world.LogLines()) found += l.find(line) != std::string::npos && l.size() - l.find(line) - line.size() <= 1;
    EXPECT_EQ(found, 1) << line;
}

TEST(AnalyticsAdapters, AVisitToThePracticeRangeStartsTheGameOnceAndOpensTheMenuAgain) {
    AnalyticsWorld world;
    world.engine->GetScene().LoadScene(Content::kPracticeRangeScene);
    world.Frames(2);
    ASSERT_EQ(world.engine->GetScene().Name(), Content::kPracticeRangeScene);
    ASSERT_NE(world.AppMetricsAdapter(), nullptr) << "the adapters stay with the run";
    world.engine->GetScene().LoadScene(Content::kStartupScene);
    world.Frames(2);
    ASSERT_TRUE(Interface::Windows().Menu->Opened());
    const auto events = OutboxAppMetrics(*world.services);
    EXPECT_EQ(Named(events, "game_start").size(), 1u);
    EXPECT_EQ(Named(events, "main_menu").size(), 2u) << "the menu opened twice";
}

TEST(AnalyticsAdapters, StartingDeDust2SendsLevelStartFlushedAndTheProgressionStart) {
    AnalyticsSettings settings = ShippedSettings();
    AnalyticsWorld world(settings);
    MenuWindow* menu = Interface::Windows().Menu.Get();
    ASSERT_NE(menu, nullptr);
    menu->SelectedMap = Configuration::MapType::DeDust2;
    menu->SelectedPlayer = Configuration::PlayerType::Human;
    const double startedAt = world.RealTime();
    menu->StartGame();

    const auto levelStarts = Named(OutboxAppMetrics(*world.services), "level_start");
    ASSERT_EQ(levelStarts.size(), 1u);
    EXPECT_EQ(levelStarts[0].params, WithDefaults({{"level", 3}}));
    EXPECT_EQ(world.AppMetricsAdapter()->LevelStartTime(), startedAt);
    EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(), WithDefaults({{"level", 3}}).dump());

    const auto ga = OutboxRecords(*world.services, GameAnalyticsClient::Stream);
    ASSERT_EQ(ga.size(), 2u);
    EXPECT_EQ(ga[0]["category"], "design");
    EXPECT_EQ(ga[0]["event_id"], "LevelStart3");
    EXPECT_EQ(ga[1]["category"], "progression");
    EXPECT_EQ(ga[1]["progression_status"], "Start");
    EXPECT_EQ(ga[1]["progression_01"], arena::Application::Version());
    EXPECT_EQ(ga[1]["progression_02"], "0003");
}

TEST(AnalyticsAdapters, TimeSpentIsTheRealTimeSinceTheLevelStartRoundedHalfToEven) {
    AnalyticsWorld world;
    struct Case {
        float after;
        int timeSpent;
    };
    for (const Case c : {Case{12.5f, 12}, Case{13.5f, 14}, Case{0.25f, 0}, Case{2.75f, 3}}) {
        Analytics::OnLevelStart().Raise(2);
        world.engine->Frame(c.after);
        Analytics::OnLevelComplete().Raise({2, 999});
        EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(), WithDefaults({{"level", 2}, {"time_spent", c.timeSpent}}).dump())
            << c.after;
        Analytics::OnLevelStart().Raise(2);
        world.engine->Frame(c.after);
        Analytics::OnLevelFail().Raise({2, "killed", 999});
        EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(),
                  WithDefaults({{"level", 2}, {"reason", "killed"}, {"time_spent", c.timeSpent}}).dump())
            << c.after;
    }
    const auto ga = OutboxRecords(*world.services, GameAnalyticsClient::Stream);
    ASSERT_GE(ga.size(), 6u);
    EXPECT_EQ(ga[2]["event_id"], "LevelWin2");
    EXPECT_EQ(ga[3]["progression_status"], "Complete");
    EXPECT_EQ(ga[6]["event_id"], "LevelFail2");
    EXPECT_EQ(ga[7]["progression_status"], "Fail");
}

TEST(AnalyticsAdapters, PlaytimeGoesOutOnTheFirstFrameAndEverySixtySeconds) {
    AnalyticsWorld world;
    auto count = [&] { return Named(OutboxAppMetrics(*world.services), "total_playtime").size(); };
    EXPECT_EQ(count(), 1u);
    world.Run(59.5);
    EXPECT_EQ(count(), 1u);
    world.Run(0.75);
    EXPECT_EQ(count(), 2u);
    world.Run(60);
    EXPECT_EQ(count(), 3u);
}

TEST(AnalyticsAdapters, LevelCompleteFourLogsTheLevelAchievedAppEventToFive) {
    AnalyticsWorld world;
    world.Frames(1); // the social network's client finishes its initialisation
    Analytics::OnLevelComplete().Raise({4, 30});
    const auto sn = OutboxRecords(*world.services, SocialNetworkSdk::Stream);
    ASSERT_EQ(sn.size(), 2u);
    EXPECT_EQ(sn[0]["type"], "activate_app");
    EXPECT_EQ(sn[1]["type"], "app_event");
    EXPECT_EQ(sn[1]["event_name"], "fb_mobile_level_achieved");
    EXPECT_TRUE(sn[1]["value_to_sum"].is_null());
    EXPECT_EQ(sn[1]["params"], J::parse(R"({"to":5})"));
    world.engine->SendFocus(false);
    world.engine->SendFocus(true); // each focus gain activates again
    EXPECT_EQ(OutboxRecords(*world.services, SocialNetworkSdk::Stream).size(), 3u);
}

TEST(AnalyticsAdapters, EveryRespawnSendsLevelRestartWithTheSelectedMap) {
    AnalyticsWorld world;
    MenuWindow* menu = Interface::Windows().Menu.Get();
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    ASSERT_TRUE(menu && respawn);
    menu->SelectedMap = Configuration::MapType::Backrooms;
    menu->SelectedPlayer = Configuration::PlayerType::Human;
    menu->StartGame();
    world.Frames(2);
    respawn->Show(false);
    respawn->Respawn();
    respawn->Show(true);
    respawn->Respawn();
    const auto restarts = Named(OutboxAppMetrics(*world.services), "level_restart");
    ASSERT_EQ(restarts.size(), 2u);
    for (const auto& r : restarts) EXPECT_EQ(r.params, WithDefaults({{"level", 5}}));
}

TEST(AnalyticsAdapters, EveryHubEventHasItsOwnEntriesAfterTheDefaults) {
    AnalyticsWorld world;
    Analytics::OnCurrencyGained().Raise({"coins", "round", 100, 2});
    EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(),
              WithDefaults({{"currency", "coins"}, {"source", "round"}, {"amount", 100}, {"count", 2}}).dump());
    Analytics::OnCurrencySpent().Raise({"skin", "nextbot", 250, 1});
    EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(),
              WithDefaults({{"type", "skin"}, {"item", "nextbot"}, {"price", 250}, {"count", 1}}).dump());
    Analytics::OnRewardedAdShown().Raise("revive");
    EXPECT_EQ(world.AppMetricsAdapter()->Data().ToJson(), WithDefaults({{"placement", "revive"}}).dump());
    const auto names = OutboxAppMetrics(*world.services);
    EXPECT_EQ(names.back().name, "rewarded_ad_shown");
}

TEST(AnalyticsAdapters, AnAdapterGoneFromTheSceneReceivesNothing) {
    AnalyticsWorld world;
    const std::size_t before = OutboxAppMetrics(*world.services).size();
    world.engine->GetScene().Destroy(world.engine->GetScene().Find("Analytics"));
    world.Frames(1);
    EXPECT_FALSE(Analytics::OnMenuOpen().HasSubscribers());
    EXPECT_FALSE(Analytics::OnLevelStart().HasSubscribers());
    EXPECT_FALSE(Analytics::OnLevelComplete().HasSubscribers());
    Interface::Windows().Menu.Get()->Show();
    EXPECT_EQ(OutboxAppMetrics(*world.services).size(), before);
}

TEST(AnalyticsAdapters, LevelsGetAtLeastFourDigits) {
    EXPECT_EQ(GA_Analytics::FourDigits(3), "0003");
    EXPECT_EQ(GA_Analytics::FourDigits(0), "0000");
    EXPECT_EQ(GA_Analytics::FourDigits(12345), "12345");
    EXPECT_EQ(GA_Analytics::FourDigits(-3), "-0003");
}

} // namespace
} // namespace analytics_test
