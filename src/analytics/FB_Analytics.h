#pragma once
// The social-network adapter: activates the app with the social network's
// client on its first frame and at every focus gain (initialising it first
// when needed), and forwards level complete as the app event
// "fb_mobile_level_achieved" with "to" = the level + 1.
//
// Template: a component of the start-up scene's "Analytics" object.
// Limitations: without AnalyticsServices nothing is sent.
#include "analytics/AnalyticsEvents.h"
#include "platform/base/Event.h"
#include "platform/core/Component.h"

class FB_Analytics : public arena::Component {
public:
    static void LevelAchieved(LevelCompleteData info);
    void InitCallback();

    void OnFirstFrame() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroyed() override;

private:
    void ActivateOrInit();

    arena::SubscriptionId _subscription = 0;
};
