/*
 * Subscribes static handlers to three level events of the hub and turns each one into a pair of
 * calls on the game analytics client. The handlers use no component state; they look up the
 * current services on every event. The subscriptions last from creation to destruction.
 */
#include "analytics/GA_Analytics.h"

#include <cstdlib>
#include <string>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsServices.h"
#include "platform/core/Engine.h"

namespace {
void Send(const std::string& designEvent, GAProgressionStatus status, std::int32_t level) {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) return;
    GameAnalyticsClient& client = services->GameAnalytics();
    // The design event is stored before the progression event, and both carry the same level:
    // plain in the first, padded in the second.
    client.NewDesignEvent(designEvent);
    client.NewProgressionEvent(status, arena::Application::Version(), GA_Analytics::FourDigits(level));
}
} // namespace

std::string GA_Analytics::FourDigits(std::int32_t level) {
    // Widening first keeps the lowest 32-bit value valid, as its magnitude 2147483648 does not fit
    // in 32 bits.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(level)));
    // Pads the digits without the sign: 42 gets two zeros and becomes "0042", while 12345 stays as
    // it is.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return level < 0 ? "-" + digits : digits;
}

void GA_Analytics::OnCreated() {
    // Initialised before subscribing, because the client ignores events that come earlier.
    if (AnalyticsServices* services = AnalyticsServices::Current()) services->GameAnalytics().Initialize();
    _subscriptions[0] = Analytics::OnLevelStart().Subscribe(&GA_Analytics::LevelStart);
    _subscriptions[1] = Analytics::OnLevelFail().Subscribe(&GA_Analytics::LevelFail);
    _subscriptions[2] = Analytics::OnLevelComplete().Subscribe(&GA_Analytics::LevelComplete);
}

void GA_Analytics::OnDestroyed() {
    Analytics::OnLevelStart().Unsubscribe(_subscriptions[0]);
    Analytics::OnLevelFail().Unsubscribe(_subscriptions[1]);
    Analytics::OnLevelComplete().Unsubscribe(_subscriptions[2]);
}

void GA_Analytics::LevelStart(std::int32_t level) { Send("LevelStart" + std::to_string(level), GAProgressionStatus::Start, level); }

void GA_Analytics::LevelComplete(LevelCompleteData info) {
    Send("LevelWin" + std::to_string(info.Level), GAProgressionStatus::Complete, info.Level);
}

void GA_Analytics::LevelFail(LevelFailData data) { Send("LevelFail" + std::to_string(data.Level), GAProgressionStatus::Fail, data.Level); }
