// Delivery to a collector on 127.0.0.1: the flush, a collector down for a
// whole run, a run killed before sending, slow and failing collectors, keys
// kept out of the log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>

#include "AnalyticsWorld.h"
#include "support/AllocationCounter.h"
#include "support/LoopbackCollector.h"
#include "match/Interface.h"
#include "match/RespawnWindow.h"
#include "ui/MenuWindow.h"

namespace analytics_test {
namespace {

using arena::test::LoopbackCollector;
using J = nlohmann::ordered_json;

// Every event id of every request, with how many times each came.
std::map<std::string, int> IdsReceived(const LoopbackCollector& collector) {
    std::map<std::string, int> ids;
    for (const auto& r : collector.Requests()) {
        if (r.path == AnalyticsSettings::AppMetricsPath)
            for (const auto& e : OtlpEvents(r.body)) ++ids[e.id];
        else
            for (const auto& e : BatchEvents(r.body)) ++ids[e.at("id").get<std::string>()];
    }
    return ids;
}

// The ids of everything waiting in the outbox file of `dir`.
std::set<std::string> IdsWaiting(const std::filesystem::path& dir) {
    arena::Outbox outbox(dir / AnalyticsServices::OutboxFileName, 100000);
    std::set<std::string> ids;
    std::vector<arena::Outbox::Record> records;
    for (const char* stream : {AppMetricsClient::Stream, GameAnalyticsClient::Stream, SocialNetworkSdk::Stream}) {
        outbox.Oldest(stream, 100000, records);
        for (const auto& r : records) ids.insert(r.id);
    }
    return ids;
}

void RaiseSomeOfEach(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        Analytics::OnLevelStart().Raise(i % 6);
        Analytics::OnLevelRestart().Raise(i % 6);
        Analytics::OnLevelComplete().Raise({i % 6, 0});
        Analytics::OnLevelFail().Raise({i % 6, "killed", 0});
    }
}

TEST(AnalyticsDelivery, LevelStartFlushesTheAppMetricsEventsThatWaitForTheBatchDelay) {
    LoopbackCollector collector;
    AnalyticsSettings settings = LoopbackSettings(collector.Url());
    settings.batchDelaySeconds = 3600;
    AnalyticsWorld world(settings);
    world.Frames(8);
    EXPECT_EQ(collector.Count(), 0u) << "nothing is due before the batch delay";

    MenuWindow* menu = Interface::Windows().Menu.Get();
    menu->SelectedMap = Configuration::MapType::DeDust2;
    menu->SelectedPlayer = Configuration::PlayerType::Human;
    menu->StartGame();
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Count() >= 1; }, 10, [&] { world.services->Pump(); }));
    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, AnalyticsSettings::AppMetricsPath);
    EXPECT_NE(requests[0].headers.find("Content-Type: application/json"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& e : OtlpEvents(requests[0].body)) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"main_menu", "game_start", "total_playtime", "level_start"}));
    // The resource attributes: the app version and the session.
    const J doc = J::parse(requests[0].body);
    EXPECT_EQ(doc["resourceLogs"][0]["resource"]["attributes"][1]["value"]["stringValue"], arena::Application::Version());
    EXPECT_EQ(doc["resourceLogs"][0]["resource"]["attributes"][3]["key"], "session.number");
    EXPECT_EQ(doc["resourceLogs"][0]["resource"]["attributes"][3]["value"]["intValue"], "1");
    // The collector has the batch; its answer reaches the client a moment later.
    EXPECT_TRUE(collector.WaitFor([&] { return world.services->GetOutbox().Count(AppMetricsClient::Stream) == 0; }, 10,
                                  [&] { world.services->Pump(); }))
        << "the answered batch leaves the outbox";
    EXPECT_EQ(world.services->GetOutbox().Count(GameAnalyticsClient::Stream), 2u) << "game analytics waits for its delay";
}

TEST(AnalyticsDelivery, AMenuARoundAndTwoRespawnsArriveAtTheCollectorInOrder) {
    LoopbackCollector collector;
    AnalyticsWorld world(LoopbackSettings(collector.Url()));
    MenuWindow* menu = Interface::Windows().Menu.Get();
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    menu->SelectedMap = Configuration::MapType::DeDust2;
    menu->SelectedPlayer = Configuration::PlayerType::Human;
    menu->StartGame();
    world.Frames(4);
    respawn->Show(false);
    respawn->Respawn();
    world.Frames(4);
    respawn->Show(true);
    respawn->Respawn();
    ASSERT_TRUE(world.services->Drain(10));
    std::vector<std::string> names, design;
    std::set<std::string> ids;
    for (const auto& r : collector.Requests()) {
        if (r.path == AnalyticsSettings::AppMetricsPath) {
            for (const auto& e : OtlpEvents(r.body))
                if (ids.insert(e.id).second) names.push_back(e.name + (e.params.contains("level") ? std::to_string(e.params["level"].get<int>()) : ""));
        } else if (r.path == AnalyticsSettings::GameAnalyticsPath) {
            for (const auto& e : BatchEvents(r.body))
                design.push_back(e.value("event_id", e.value("progression_status", std::string())));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"main_menu", "game_start", "total_playtime", "level_start3", "level_restart3",
                                               "level_restart3"}));
    EXPECT_EQ(design, (std::vector<std::string>{"LevelStart3", "Start"}));
}

TEST(AnalyticsDelivery, ACollectorDownForAWholeRunGetsEveryEventOnceItIsUp) {
    const auto dir = FreshFolder("down-then-up");
    const int port = LoopbackCollector::FreePort();
    AnalyticsSettings settings = LoopbackSettings("http://127.0.0.1:" + std::to_string(port));
    settings.requestTimeoutSeconds = 0.3;
    std::set<std::string> firstRun;
    {
        AnalyticsWorld world(settings, dir);
        RaiseSomeOfEach(40);
        world.Frames(200); // retrying against a closed port, with back-off
        EXPECT_GT(world.services->AppMetrics().Sender().Failures(), 0);
        firstRun = IdsWaiting(dir);
    }
    // Each round: 4 app-metrics events, 6 game-analytics (design and progression
    // for start, complete, fail), 1 social-network; at start: 3 app-metrics, 1 activation.
    ASSERT_EQ(firstRun.size(), 4u + 40u * 11u);

    LoopbackCollector collector(port);
    collector.Answer(200, 700); // the first answers come after the client gave up: it sends them again
    AnalyticsWorld world(settings, dir);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    collector.Answer(200, 0);
    ASSERT_TRUE(world.services->Drain(30));
    const auto received = IdsReceived(collector);
    int repeats = 0;
    for (const std::string& id : firstRun) {
        ASSERT_TRUE(received.count(id)) << id << " never arrived";
        repeats += received.at(id) - 1;
    }
    EXPECT_GT(repeats, 0) << "the slow answers should have made the client send some events twice";
    EXPECT_EQ(IdsWaiting(dir).size(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsDelivery, EventsOfARunKilledBeforeSendingGoOutOnTheNextStart) {
    const auto dir = FreshFolder("killed");
    AnalyticsSettings settings = LoopbackSettings("http://127.0.0.1:" + std::to_string(LoopbackCollector::FreePort()));
    settings.batchDelaySeconds = 3600; // nothing goes before the kill
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsWorld world(settings, dir);
        RaiseSomeOfEach(5);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::set<std::string> queued = IdsWaiting(dir);
    ASSERT_EQ(queued.size(), 4u + 5u * 11u);

    LoopbackCollector collector;
    AnalyticsWorld world(LoopbackSettings(collector.Url()), dir);
    ASSERT_TRUE(world.services->Drain(30));
    const auto received = IdsReceived(collector);
    for (const std::string& id : queued) EXPECT_EQ(received.count(id), 1u) << id;
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsDelivery, ASlowOrFailingCollectorDoesNotHoldUpTheFrames) {
    struct Case {
        int status, delayMs;
    };
    for (const Case c : {Case{200, 3000}, Case{500, 0}, Case{503, 200}, Case{429, 0}, Case{302, 0}}) {
        LoopbackCollector collector;
        collector.Answer(c.status, c.delayMs);
        AnalyticsWorld world(LoopbackSettings(collector.Url()));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 120; ++i) {
            Analytics::OnLevelStart().Raise(1); // flushed at once, every frame
            world.Frames(1);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A frame that waited for the collector would take the 3 s answer at least once.
        EXPECT_LT(seconds, 2.0) << "status " << c.status << ", " << c.delayMs << " ms";
        EXPECT_GE(collector.Count(), 1u);
        if (c.status != 200) {
            EXPECT_TRUE(collector.WaitFor([&] { return world.services->AppMetrics().Sender().Failures() > 0; }, 5,
                                          [&] { world.services->Pump(); }));
            EXPECT_GE(world.services->GetOutbox().Count(AppMetricsClient::Stream), 120u) << "kept for the next attempt";
        }
    }
}

TEST(AnalyticsDelivery, KeysAndTokensNeverReachTheLog) {
    LoopbackCollector collector;
    collector.Answer(500);
    AnalyticsSettings settings = LoopbackSettings(collector.Url());
    const std::string url = "http://agent:pa55word@127.0.0.1:" + std::to_string(collector.Port()) + "/v1/logs?token=t0ken-999#frag";
    settings.appMetrics = {url, "sekret-key-123"};
    settings.gameAnalytics = {"http://127.0.0.1:" + std::to_string(collector.Port()) + "/ga?api_key=k3y-abc", "another-key-456"};
    AnalyticsWorld world(settings);
    RaiseSomeOfEach(2);
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Count() >= 2; }, 10, [&] { world.services->Pump(); }));
    collector.Answer(400); // a refusal is logged too
    world.services->Drain(2);
    bool keySent = false;
    for (const auto& r : collector.Requests()) keySent |= r.headers.find("Authorization: Bearer sekret-key-123") != std::string::npos;
    EXPECT_TRUE(keySent);
    const auto lines = world.LogLines();
    bool named = false;
    for (const std::string& l : lines) {
        for (const char* secret : {"pa55word", "agent", "t0ken-999", "sekret", "k3y-abc", "another-key", "frag"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
        named |= l.find("http://127.0.0.1:" + std::to_string(collector.Port()) + "/v1/logs") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the collector is still named, without its secrets";
}

TEST(AnalyticsDelivery, ABatchRefusedForGoodIsDroppedAndCounted) {
    LoopbackCollector collector;
    collector.Answer(400);
    AnalyticsWorld world(LoopbackSettings(collector.Url()));
    world.services->Drain(5);
    const arena::Outbox& outbox = world.services->GetOutbox();
    EXPECT_EQ(outbox.Count(AppMetricsClient::Stream), 0u);
    EXPECT_EQ(outbox.Dropped(AppMetricsClient::Stream), 3);
}

TEST(AnalyticsDelivery, TheProbeFetchesTheConfiguredPageWithATimeout) {
    LoopbackCollector collector;
    struct Case {
        int status, delayMs;
        bool connection;
    };
    for (const Case c : {Case{200, 0, true}, Case{404, 0, false}, Case{200, 1500, false}}) {
        collector.Answer(c.status, c.delayMs);
        AnalyticsSettings settings = ShippedSettings();
        settings.probePage = collector.Url() + "/generate_204";
        settings.probeTimeoutSeconds = 0.5;
        AnalyticsWorld world(settings);
        const auto start = std::chrono::steady_clock::now();
        collector.WaitFor([&] { return world.AppMetricsAdapter()->Connection(); }, 1.2, [&] { world.Frames(1); });
        EXPECT_EQ(world.AppMetricsAdapter()->Connection(), c.connection) << c.status << " after " << c.delayMs << " ms";
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    }
    // The shipped settings probe nothing, and send nothing anywhere.
    const AnalyticsSettings shipped = ShippedSettings();
    EXPECT_EQ(shipped.probePage, "");
    EXPECT_EQ(shipped.appMetrics.endpoint, "");
    EXPECT_EQ(shipped.gameAnalytics.endpoint, "");
    EXPECT_EQ(shipped.socialNetwork.endpoint, "");
}

TEST(AnalyticsDelivery, AFrameWithNothingRaisedAllocatesNothing) {
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "no allocation counting in this build";
    LoopbackCollector collector;
    collector.Answer(500);
    AnalyticsWorld world(LoopbackSettings(collector.Url()));
    world.services->Drain(1); // failing: the events wait behind a back-off
    long allocations = 0;
    {
        arena::test::CountAllocations counting;
        const long before = arena::test::AllocationCount();
        for (int i = 0; i < 1000; ++i) world.services->Pump();
        allocations = arena::test::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
}

} // namespace
} // namespace analytics_test
