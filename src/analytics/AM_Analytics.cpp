/*
 * Turns the hub's events into named reports with a parameter map. OnCreated subscribes one handler
 * per event; each handler takes Analytics::DefaultData(), adds its own pairs, and passes the map
 * to Send for the client and to Log for the diagnostic line. The first frame raises the game start
 * and starts two sequences, a repeating playtime report and a single connectivity probe.
 * LevelStart stores the time from which the later level events measure.
 */
#include "analytics/AM_Analytics.h"

#include <cmath>
#include <memory>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsServices.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/net/ConnectivityProbe.h"

void AM_Analytics::OnCreated() {
    data = AnalyticsData();
    // Each id is kept at a fixed index that OnDestroyed uses again with the same event, so a new
    // event needs a matching line in both methods and a larger array. The handlers capture this
    // and must not outlive the component.
    _subscriptions[0] = Analytics::OnGameStart().Subscribe([this](std::int32_t s) { GameStart(s); });
    _subscriptions[1] = Analytics::OnLevelStart().Subscribe([this](std::int32_t l) { LevelStart(l); });
    _subscriptions[2] = Analytics::OnLevelComplete().Subscribe([this](LevelCompleteData i) { LevelComplete(std::move(i)); });
    _subscriptions[3] = Analytics::OnMenuOpen().Subscribe([this] { MenuOpen(); });
    _subscriptions[4] = Analytics::OnLevelFail().Subscribe([this](LevelFailData i) { LevelFail(std::move(i)); });
    _subscriptions[5] = Analytics::OnLevelRestart().Subscribe([this](std::int32_t l) { LevelRestart(l); });
    _subscriptions[6] = Analytics::OnCurrencyGained().Subscribe([this](CurrencyGainedData i) { CurrencyGained(std::move(i)); });
    _subscriptions[7] = Analytics::OnCurrencySpent().Subscribe([this](CurrencySpentData i) { CurrencySpent(std::move(i)); });
    _subscriptions[8] = Analytics::OnRewardedAdShown().Subscribe([this](std::string p) { RewardedAdShown(std::move(p)); });
}

void AM_Analytics::OnDestroyed() {
    Analytics::OnGameStart().Unsubscribe(_subscriptions[0]);
    Analytics::OnLevelStart().Unsubscribe(_subscriptions[1]);
    Analytics::OnLevelComplete().Unsubscribe(_subscriptions[2]);
    Analytics::OnMenuOpen().Unsubscribe(_subscriptions[3]);
    Analytics::OnLevelFail().Unsubscribe(_subscriptions[4]);
    Analytics::OnLevelRestart().Unsubscribe(_subscriptions[5]);
    Analytics::OnCurrencyGained().Unsubscribe(_subscriptions[6]);
    Analytics::OnCurrencySpent().Unsubscribe(_subscriptions[7]);
    Analytics::OnRewardedAdShown().Unsubscribe(_subscriptions[8]);
}

void AM_Analytics::OnFirstFrame() {
    // The subscription made in OnCreated is already in place, so this raise also reaches this
    // component's own GameStart.
    if (Analytics::OnGameStart().HasSubscribers()) Analytics::OnGameStart().Raise(Analytics::SessionNumber());
    StartSequence(Coroutine_SendTimeInGame());
    StartSequence(checkInternetConnection([this](bool ok) { connection = ok; }));
}

arena::Sequence AM_Analytics::Coroutine_SendTimeInGame() {
    for (;;) {
        // Reporting comes before the wait, so the first report goes out when the sequence starts
        // and the next one 60 seconds later.
        TotalPlaytime(static_cast<std::int32_t>(Analytics::TotalPlaytimeMin()));
        co_await arena::WaitSeconds(kPlaytimeReportInterval);
    }
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the wait. Without services the answer is false at once,
// with no probe made.
arena::Sequence AM_Analytics::checkInternetConnection(std::function<void(bool)> action) {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) {
        action(false);
        co_return;
    }
    const auto probe = arena::ProbeConnectivity(services->Http(), services->Settings().probePage, services->Settings().probeTimeoutSeconds);
    // The condition holds a plain pointer (the local keeps the probe alive):
    // g++ 12 may destroy a co_await temporary twice when the frame is
    // destroyed mid-wait, so its captures must be trivially destructible.
    const arena::ConnectivityProbe* state = probe.get();
    co_await arena::WaitUntil([state] { return state->done; });
    action(probe->connected);
}

std::int32_t AM_Analytics::ElapsedSeconds() const {
    // Until the first LevelStart the stored time is 0, which gives the time since start-up. With a
    // level started at 12.0 and the clock at 74.5, the difference of 62.5 becomes 62.
    return static_cast<std::int32_t>(std::nearbyint(arena::Time::RealTimeSinceStartup() - time));
}

void AM_Analytics::Send(const char* name, AnalyticsData pairs, bool flush) {
    // Recorded before the services check, so Data() shows the latest event even when nothing can
    // be sent.
    data = pairs;
    if (AnalyticsServices* services = AnalyticsServices::Current()) {
        services->AppMetrics().ReportEvent(name, pairs);
        // Follows ReportEvent so that the event just reported is included. LevelStart and
        // LevelComplete are the callers that ask for this.
        if (flush) services->AppMetrics().SendEventsBuffer();
    }
}

void AM_Analytics::GameStart(std::int32_t sessions) {
    AnalyticsData pairs = Analytics::DefaultData();
    // The value is the session number handed over by the hub event, not a number of events.
    pairs.Set("count", sessions);
    Send("game_start", pairs, false);
    Log("game_start", pairs);
}

void AM_Analytics::LevelStart(std::int32_t level) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("level", level);
    Send("level_start", pairs, true);
    // The one place where the start time moves. A later LevelComplete or LevelFail measures from
    // here.
    time = arena::Time::RealTimeSinceStartup();
    Log("level_start", pairs);
}

void AM_Analytics::LevelComplete(LevelCompleteData info) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("level", info.Level);
    pairs.Set("time_spent", ElapsedSeconds());
    Send("level_complete", pairs, true);
    Log("level_complete", pairs);
}

void AM_Analytics::MenuOpen() {
    AnalyticsData pairs = Analytics::DefaultData();
    Send("main_menu", pairs, false);
    Log("main_menu", pairs);
}

void AM_Analytics::LevelFail(LevelFailData info) {
    // Replaces whatever time the raiser filled in; info is this method's own copy, so the raiser's
    // data stays unchanged.
    info.TimeSpent = ElapsedSeconds();
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("level", info.Level);
    pairs.Set("reason", info.Reason);
    pairs.Set("time_spent", info.TimeSpent);
    Send("level_fail", pairs, false);
    Log("level_fail", pairs);
}

// Leaves the start time alone, so time_spent goes on counting from the last LevelStart unless that
// event is raised again.
void AM_Analytics::LevelRestart(std::int32_t level) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("level", level);
    Send("level_restart", pairs, false);
    Log("level_restart", pairs);
}

void AM_Analytics::CurrencyGained(CurrencyGainedData info) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("currency", info.Currency);
    pairs.Set("source", info.Source);
    pairs.Set("amount", info.Amount);
    // Taken from the event data; the counter stored through Analytics::SetCurrencyGainedCount is
    // neither read nor changed here.
    pairs.Set("count", info.Count);
    Send("currency_gained", pairs, false);
    Log("currency_gained", pairs);
}

void AM_Analytics::CurrencySpent(CurrencySpentData info) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("type", info.Type);
    pairs.Set("item", info.Item);
    pairs.Set("price", info.Price);
    pairs.Set("count", info.Count);
    Send("currency_spent", pairs, false);
    Log("currency_spent", pairs);
}

void AM_Analytics::RewardedAdShown(std::string placement) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("placement", placement);
    Send("rewarded_ad_shown", pairs, false);
    Log("rewarded_ad_shown", pairs);
}

// Called by the playtime sequence rather than by a hub event. Both minutes_total and the default
// total_playtime_min come from Analytics::TotalPlaytimeMin().
void AM_Analytics::TotalPlaytime(std::int32_t minutes) {
    AnalyticsData pairs = Analytics::DefaultData();
    pairs.Set("minutes_total", minutes);
    Send("total_playtime", pairs, false);
    Log("total_playtime", pairs);
}

void AM_Analytics::Log(const std::string& key, const AnalyticsData& pairs) const {
    // The text goes in as an argument because the JSON has braces of its own, which must not be
    // read as format placeholders.
    arena::Log::Info("{}", "<color=green>[" + key + "] - " + pairs.ToJson() + "</color>");
}
