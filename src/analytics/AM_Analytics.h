#pragma once
// The app-metrics adapter: forwards all nine hub events to the app-metrics
// client as named events whose parameters are Analytics::DefaultData()
// followed by the event's own, reports the total playtime once a minute,
// raises the game-start event on its first frame and probes the internet.
//
// Every event also writes one diagnostic line:
//   <color=green>[main_menu] - {"total_playtime_min":0,...}</color>
//
// "time_spent" is the real time since the last level start (or since the
// application started), rounded to whole seconds with halves to even.
//
// Template: a component of the start-up scene's "Analytics" object.
// Limitations: without AnalyticsServices the events are logged, not sent.
#include <functional>
#include <string>

#include "analytics/AnalyticsData.h"
#include "analytics/AnalyticsEvents.h"
#include "platform/base/Event.h"
#include "platform/core/Component.h"

class AM_Analytics : public arena::Component {
public:
    // Seconds between two playtime reports (game time).
    static constexpr double kPlaytimeReportInterval = 60.0;

    void GameStart(std::int32_t sessions);
    void LevelStart(std::int32_t level);
    void LevelComplete(LevelCompleteData info);
    void MenuOpen();
    void LevelFail(LevelFailData info);
    void LevelRestart(std::int32_t level);
    void CurrencyGained(CurrencyGainedData info);
    void CurrencySpent(CurrencySpentData info);
    void RewardedAdShown(std::string placement);
    void TotalPlaytime(std::int32_t minutes);

    // The parameter map of the event sent last.
    const AnalyticsData& Data() const { return data; }
    // The connectivity probe's result (false until it answers well).
    bool Connection() const { return connection; }
    // Real time since start at which the last level started, seconds.
    double LevelStartTime() const { return time; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Send(const char* name, AnalyticsData pairs, bool flush);
    void Log(const std::string& key, const AnalyticsData& pairs) const;
    std::int32_t ElapsedSeconds() const;
    arena::Sequence Coroutine_SendTimeInGame();
    arena::Sequence checkInternetConnection(std::function<void(bool)> action);

    AnalyticsData data;
    bool connection = false;
    double time = 0;
    arena::SubscriptionId _subscriptions[9] = {};
};
