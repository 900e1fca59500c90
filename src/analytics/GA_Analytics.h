#pragma once
// The game-analytics adapter: level start, complete and fail each become a
// design event ("LevelStart3", "LevelWin3", "LevelFail3") and a progression
// event (Start, Complete, Fail) whose texts are the app version and the level
// with at least four digits ("0003").
//
// Template: a component of the start-up scene's "Analytics" object.
// Limitations: without AnalyticsServices nothing is sent.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/base/Event.h"
#include "platform/core/Component.h"

class GA_Analytics : public arena::Component {
public:
    static void LevelStart(std::int32_t level);
    static void LevelComplete(LevelCompleteData info);
    static void LevelFail(LevelFailData data);

    // `level` in decimal with at least four digits: 3 -> "0003", -3 -> "-0003".
    static std::string FourDigits(std::int32_t level);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    arena::SubscriptionId _subscriptions[3] = {};
};
