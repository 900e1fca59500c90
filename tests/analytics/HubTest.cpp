// The hub's counters, its default parameters and the session count.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "AnalyticsWorld.h"

namespace arena {
inline std::string test_support_ReadShipped() {
    std::ifstream in(Resources::AssetsDirectory() / AnalyticsSettings::FileName);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace arena

namespace analytics_test {
namespace {

nlohmann::ordered_json Json(const AnalyticsData& d) { return nlohmann::ordered_json::parse(d.ToJson()); }

TEST(AnalyticsHub, AFreshInstallReadsTheSixDefaultsWithSessionOne) {
    AnalyticsWorld world({}, {}, false);
    EXPECT_EQ(Analytics::DefaultData().ToJson(),
              R"({"total_playtime_min":0,"total_playtime_sec":0,"days_in_game":1,"session_number":1,"user_level":0,"last_level":1})");
    // The types of the six entries: two 64-bit and four 32-bit integers.
    const AnalyticsData data = Analytics::DefaultData();
    const auto& e = data.Entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(e[0].second));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(e[1].second));
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(std::holds_alternative<std::int32_t>(e[i].second)) << e[i].first;
}

TEST(AnalyticsHub, PlaytimeGivesMinutesAndWholeDaysPlusOneRoundedHalfToEven) {
    AnalyticsWorld world({}, {}, false);
    struct Case {
        const char* stored;
        std::int64_t minutes;
        std::int32_t days;
    };
    const Case cases[] = {
        {"43200", 720, 1},    // half a day: 0.5 rounds to 0
        {"129600", 2160, 3},  // a day and a half: 1.5 rounds to 2
        {"86399", 1439, 2},   // a second short of a day
        {"-120", -2, 1},
        {"not a number", 0, 1}, // read as 0, no throw
        {"12x", 0, 1},
        {"", 0, 1},
        {"99999999999999999999", 0, 1}, // beyond 64 bits
    };
    for (const Case& c : cases) {
        arena::PlayerPrefs().SetString(Analytics::TotalPlaytimeSecKey, c.stored);
        EXPECT_EQ(Analytics::TotalPlaytimeMin(), c.minutes) << c.stored;
        EXPECT_EQ(Analytics::DaysInGame(), c.days) << c.stored;
    }
}

TEST(AnalyticsHub, TwoDefaultDataMapsAreIndependent) {
    AnalyticsWorld world({}, {}, false);
    AnalyticsData a = Analytics::DefaultData();
    const AnalyticsData b = Analytics::DefaultData();
    a.Set("level", 3);
    a.Set("session_number", 99);
    EXPECT_EQ(b.Size(), 6u);
    EXPECT_EQ(Json(b)["session_number"], 1);
}

TEST(AnalyticsHub, TheSessionCountsOnceARunInTheStoreOpenedAtStartUp) {
    const auto dir = FreshFolder("sessions");
    const auto other = FreshFolder("sessions-default");
    // A store opened before --data-dir is known is never touched.
    arena::OpenPlayerPrefs(other);
    for (int run = 1; run <= 3; ++run) {
        AnalyticsWorld world({}, dir, false);
        EXPECT_EQ(Analytics::SessionNumber(), run);
        Analytics::DefaultData();
        EXPECT_EQ(Analytics::SessionNumber(), run) << "once per run, not per use";
    }
    arena::OpenPlayerPrefs(other);
    EXPECT_FALSE(arena::PlayerPrefs().HasKey(Analytics::SessionNumberKey));
    arena::ClosePlayerPrefs();
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(other);
}

TEST(AnalyticsHub, EverySaveAddsTheForegroundTimeToThePlaytime) {
    AnalyticsWorld world({}, {}, false);
    world.Run(90.5);
    Orvik::Saves::Save();
    EXPECT_EQ(Analytics::TotalPlaytimeSec(), 90); // 90.75 s so far: the fraction carries over

    world.engine->SendFocus(false); // saves: focus lost
    const std::int64_t atFocusLoss = Analytics::TotalPlaytimeSec();
    EXPECT_EQ(atFocusLoss, 90);
    world.Run(30); // in the background
    world.engine->SendFocus(true);
    world.Run(10);
    world.engine->SendPause(true); // saves: paused
    EXPECT_EQ(Analytics::TotalPlaytimeSec(), atFocusLoss + 10);
    world.Run(100);
    world.engine->SendPause(false);
    world.engine->SendQuit();
    EXPECT_EQ(Analytics::TotalPlaytimeSec(), atFocusLoss + 10);
    EXPECT_EQ(arena::PlayerPrefs().GetString(Analytics::TotalPlaytimeSecKey), std::to_string(atFocusLoss + 10));
}

TEST(AnalyticsHub, ABrokenPlaytimeTextIsRepairedByTheNextSave) {
    AnalyticsWorld world({}, {}, false);
    arena::PlayerPrefs().SetString(Analytics::TotalPlaytimeSecKey, "12 minutes");
    EXPECT_EQ(Analytics::TotalPlaytimeSec(), 0);
    world.Run(5);
    Orvik::Saves::Save();
    EXPECT_EQ(arena::PlayerPrefs().GetString(Analytics::TotalPlaytimeSecKey), "5");
}

TEST(AnalyticsHub, RaisingCallsSubscribersInOrderWithTheirOwnCopies) {
    AnalyticsWorld world({}, {}, false);
    std::vector<std::string> calls;
    const auto a = Analytics::OnLevelFail().Subscribe([&](LevelFailData d) {
        d.Reason = "changed";
        calls.push_back("a:" + d.Reason);
    });
    const auto b = Analytics::OnLevelFail().Subscribe([&](LevelFailData d) { calls.push_back("b:" + d.Reason); });
    Analytics::OnLevelFail().Raise({4, "timeout", 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:changed", "b:timeout"}));
    Analytics::OnLevelFail().Unsubscribe(a);
    Analytics::OnLevelFail().Unsubscribe(b);
}

} // namespace
} // namespace analytics_test

namespace analytics_test {
namespace {

TEST(AnalyticsSettingsFile, ABaseUrlPutsEachClientUnderItsOwnPathAndBadFieldsAreNamed) {
    AnalyticsSettings s = ShippedSettings();
    s.appMetrics.key = "k";
    s.UseBaseUrl("http://127.0.0.1:4318/");
    EXPECT_EQ(s.appMetrics.endpoint, "http://127.0.0.1:4318/app-metrics/v1/logs");
    EXPECT_EQ(s.gameAnalytics.endpoint, "http://127.0.0.1:4318/game-analytics/v1/events");
    EXPECT_EQ(s.socialNetwork.endpoint, "http://127.0.0.1:4318/social-network/v1/events");
    EXPECT_EQ(s.appMetrics.key, "") << "the services' keys never go to another collector";

    const auto dir = FreshFolder("settings");
    const std::string good = arena::test_support_ReadShipped();
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {R"("appMetrics": {"endpoint": "")", R"("appMetrics": {"endpoint": "ftp://x")", "appMetrics.endpoint"},
        {R"("timeoutSeconds": 5)", R"("timeoutSeconds": 0)", "connectivityProbe.timeoutSeconds"},
        {R"("batchSize": 50)", R"("batchSize": 0)", "upload.batchSize"},
        {R"("retryMaxSeconds": 300)", R"("retryMaxSeconds": 1)", "upload.retryMaxSeconds"},
        {R"("outboxCapacity": 10000)", R"("outboxCapacity": "many")", "outboxCapacity"},
        {R"("socialNetwork": {"endpoint": "", "key": ""})", R"("socialNetwork": {"endpoint": ""})", "socialNetwork.key"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::strlen(c.from), c.to);
        std::ofstream(dir / "Analytics.json") << text;
        try {
            AnalyticsSettings::Load(dir / "Analytics.json");
            ADD_FAILURE() << "accepted " << c.to;
        } catch (const arena::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Analytics.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace analytics_test
