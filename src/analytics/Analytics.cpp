/*
 * Keeps the play statistics that accompany analytics events, mostly as values in PlayerPrefs, and
 * builds the default parameter map from them. Start counts a new session and hooks CommitPlaytime
 * to the save event, so played seconds move from the clock into the stored total when the game
 * saves. The accessors that touch the store call EnsureStarted first.
 */
#include "analytics/Analytics.h"

#include <charconv>
#include <cmath>
#include <set>

#include "analytics/PlaytimeClock.h"
#include "platform/base/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "save/Saves.h"

namespace {

std::set<std::string>& WarnedPlaytimeTexts() {
    static std::set<std::string> warned;
    return warned;
}

} // namespace

void Analytics::Start() {
    // Set before the session accessors below, since they call EnsureStarted themselves. With
    // nothing stored, the session number goes from 0 to 1.
    _started = true;
    SetSessionNumber(SessionNumber() + 1);
    _saveSubscription = Orvik::Saves::OnSave().Subscribe([] { CommitPlaytime(); });
    PlaytimeClock::Ensure();
}

void Analytics::ResetForTests() {
    // An id of 0 means no subscription. The values in PlayerPrefs are left as they are.
    if (_saveSubscription) Orvik::Saves::OnSave().Unsubscribe(_saveSubscription);
    _saveSubscription = 0;
    _events = Events{};
    _started = false;
    WarnedPlaytimeTexts().clear();
}

void Analytics::CommitPlaytime() {
    PlaytimeClock* clock = PlaytimeClock::Ensure();
    if (!clock) return;
    const std::int64_t seconds = clock->TakeWholeSeconds();
    if (seconds > 0) SetTotalPlaytimeSec(TotalPlaytimeSec() + seconds);
}

std::int64_t Analytics::TotalPlaytimeSec() {
    EnsureStarted();
    const arena::KeyValueStore& store = arena::PlayerPrefs();
    if (store.KindOf(TotalPlaytimeSecKey) == arena::KeyValueStore::Kind::Integer) return store.GetInt64(TotalPlaytimeSecKey);
    const std::string text = store.GetString(TotalPlaytimeSecKey, "0");
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars rejects a leading plus sign, so one is skipped: "+90" reads as 90. Text with
    // anything left over, such as "90s", or a number too large for 64 bits gives 0.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto [stop, error] = std::from_chars(first, end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        // One warning per distinct text, because DefaultData alone reads the total three times.
        if (WarnedPlaytimeTexts().insert(text).second)
            arena::Log::Warn("analytics: stored playtime \"{}\" is not a whole number of seconds; 0 is used", text);
        return 0;
    }
    return value;
}

void Analytics::SetTotalPlaytimeSec(std::int64_t seconds) {
    EnsureStarted();
    arena::PlayerPrefs().SetString(TotalPlaytimeSecKey, std::to_string(seconds));
}

std::int64_t Analytics::TotalPlaytimeMin() {
    // The cast drops the fraction, so 119 seconds count as 1 minute.
    return static_cast<std::int64_t>(static_cast<float>(TotalPlaytimeSec()) / 60.0f);
}

std::int32_t Analytics::DaysInGame() {
    const float days = static_cast<float>(TotalPlaytimeSec()) / 86400.0f;
    // Counts days' worth of played time, not calendar days: 43200 seconds is 0.5, rounds to 0 and
    // gives 1, while 129600 seconds is 1.5, rounds to 2 and gives 3.
    return static_cast<std::int32_t>(std::nearbyintf(days)) + 1; // the default rounding: halves to even
}

std::int32_t Analytics::SessionNumber() {
    EnsureStarted();
    return arena::PlayerPrefs().GetInt(SessionNumberKey, 0);
}

void Analytics::SetSessionNumber(std::int32_t value) {
    EnsureStarted();
    arena::PlayerPrefs().SetInt(SessionNumberKey, value);
}

std::int32_t Analytics::UserLevel() { return Orvik::Saves::Level(); }

std::int32_t Analytics::LastLevel() {
    EnsureStarted();
    return arena::PlayerPrefs().GetInt(LastLevelKey, 1);
}

void Analytics::SetLastLevel(std::int32_t value) {
    EnsureStarted();
    arena::PlayerPrefs().SetInt(LastLevelKey, value);
}

std::int32_t Analytics::CurrencyGainedCount() {
    EnsureStarted();
    return arena::PlayerPrefs().GetInt(CurrencyGainedKey, 0);
}

void Analytics::SetCurrencyGainedCount(std::int32_t value) {
    EnsureStarted();
    arena::PlayerPrefs().SetInt(CurrencyGainedKey, value);
}

AnalyticsData Analytics::DefaultData() {
    AnalyticsData data;
    // Uses the stored total, so seconds not yet moved over by CommitPlaytime are not included.
    data.Set("total_playtime_min", TotalPlaytimeMin());
    data.Set("total_playtime_sec", TotalPlaytimeSec());
    data.Set("days_in_game", DaysInGame());
    data.Set("session_number", SessionNumber());
    data.Set("user_level", UserLevel());
    data.Set("last_level", LastLevel());
    return data;
}
