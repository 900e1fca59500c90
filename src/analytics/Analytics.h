#pragma once
// The analytics hub: nine events the game raises at the moments it reports,
// and the usage counters every analytics event carries.
//
//   if (Analytics::OnLevelRestart().HasSubscribers())
//       Analytics::OnLevelRestart().Raise(static_cast<int>(menu->SelectedMap));
//
// The service adapters (AM_Analytics, GA_Analytics, FB_Analytics) subscribe
// when they are made and unsubscribe when they go; raising an event calls its
// subscribers in the order they subscribed, and raisers check HasSubscribers
// first.
//
// The counters live in the persistent store (arena::PlayerPrefs()) and are
// read or written there at every access; nothing is cached:
//   TotalPlaytimeSec     text key "total_playtime_sec" (decimal), default 0
//   TotalPlaytimeMin     derived: float(seconds) / 60, truncated
//   DaysInGame           derived: round-half-even(float(seconds) / 86400) + 1
//   SessionNumber        integer key "session_number", default 0
//   UserLevel            Saves::Level()
//   LastLevel            integer key "last_level", default 1
//   CurrencyGainedCount  integer key "currency_gained", default 0
//
// Session counting: the first use of the hub in a run (any event, counter or
// DefaultData) raises SessionNumber by one, so the first run reports 1. That
// first use comes after start-up has opened the store of --data-dir, never
// from a static initialiser. The same first use joins every Saves::Save() to
// add the real time the application ran in the foreground since the last save
// to TotalPlaytimeSec (whole seconds; the fraction carries over), and makes
// the PlaytimeClock object that watches focus and pause.
//
// A playtime text that is not a signed decimal 64-bit integer reads as 0
// (one warning per distinct text); the next save of playtime writes a valid
// number again.
//
// Limitations: main thread only.
#include <cstdint>
#include <string>

#include "analytics/AnalyticsData.h"
#include "analytics/AnalyticsEvents.h"
#include "platform/base/Event.h"

class Analytics {
public:
    static constexpr const char* TotalPlaytimeSecKey = "total_playtime_sec";
    static constexpr const char* SessionNumberKey = "session_number";
    static constexpr const char* LastLevelKey = "last_level";
    static constexpr const char* CurrencyGainedKey = "currency_gained";

    static arena::Event<std::int32_t>& OnGameStart() { return Hub().gameStart; }
    static arena::Event<std::int32_t>& OnLevelStart() { return Hub().levelStart; }
    static arena::Event<>& OnMenuOpen() { return Hub().menuOpen; }
    static arena::Event<std::string>& OnRewardedAdShown() { return Hub().rewardedAdShown; }
    static arena::Event<LevelCompleteData>& OnLevelComplete() { return Hub().levelComplete; }
    static arena::Event<LevelFailData>& OnLevelFail() { return Hub().levelFail; }
    static arena::Event<std::int32_t>& OnLevelRestart() { return Hub().levelRestart; }
    static arena::Event<CurrencyGainedData>& OnCurrencyGained() { return Hub().currencyGained; }
    static arena::Event<CurrencySpentData>& OnCurrencySpent() { return Hub().currencySpent; }

    static std::int64_t TotalPlaytimeSec();
    static void SetTotalPlaytimeSec(std::int64_t seconds);
    static std::int64_t TotalPlaytimeMin();
    static std::int32_t DaysInGame();
    static std::int32_t SessionNumber();
    static void SetSessionNumber(std::int32_t value);
    static std::int32_t UserLevel();
    static std::int32_t LastLevel();
    static void SetLastLevel(std::int32_t value);
    static std::int32_t CurrencyGainedCount();
    static void SetCurrencyGainedCount(std::int32_t value);

    // A new map on every call: total_playtime_min, total_playtime_sec,
    // days_in_game, session_number, user_level, last_level, in that order.
    static AnalyticsData DefaultData();

    // The first use of the hub (see above); every accessor calls it.
    static void EnsureStarted() {
        if (!_started) [[unlikely]]
            Start();
    }
    // Forgets the session count of this run and every subscription, as if
    // the process had restarted.
    static void ResetForTests();

private:
    struct Events {
        arena::Event<std::int32_t> gameStart, levelStart, levelRestart;
        arena::Event<> menuOpen;
        arena::Event<std::string> rewardedAdShown;
        arena::Event<LevelCompleteData> levelComplete;
        arena::Event<LevelFailData> levelFail;
        arena::Event<CurrencyGainedData> currencyGained;
        arena::Event<CurrencySpentData> currencySpent;
    };
    static Events& Hub() {
        EnsureStarted();
        return _events;
    }
    static void Start();
    static void CommitPlaytime();

    static inline Events _events{};
    static inline bool _started = false;
    static inline arena::SubscriptionId _saveSubscription = 0;
};
