/*
 * Links the component's life cycle to the social network client. The first frame and each focus
 * gain lead to an activation, directly when the client is initialised and otherwise through the
 * callback of its initialisation. Level results arrive separately, through a hub subscription held
 * from the first frame until destruction.
 */
#include "analytics/FB_Analytics.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsServices.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"

void FB_Analytics::ActivateOrInit() {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) return;
    SocialNetworkSdk& sdk = services->SocialNetwork();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        // The callback may run after this component is gone, so it holds a Ref and tests it
        // instead of capturing `this`.
        arena::Ref<FB_Analytics> self(this);
        sdk.Init([self] {
            if (FB_Analytics* adapter = self.Get()) adapter->InitCallback();
        });
    }
}

void FB_Analytics::OnFirstFrame() {
    ActivateOrInit();
    _subscription = Analytics::OnLevelComplete().Subscribe(&FB_Analytics::LevelAchieved);
}

void FB_Analytics::OnApplicationFocus(bool focused) {
    if (focused) ActivateOrInit();
}

void FB_Analytics::OnDestroyed() {
    // The id is still 0 when the component goes before its first frame, and then there is nothing
    // to unsubscribe.
    if (_subscription) Analytics::OnLevelComplete().Unsubscribe(_subscription);
    _subscription = 0;
}

void FB_Analytics::InitCallback() {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (services && services->SocialNetwork().IsInitialized()) services->SocialNetwork().ActivateApp();
    else arena::Log::Info("Failed to Initialize the social network SDK");
}

void FB_Analytics::LevelAchieved(LevelCompleteData info) {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) return;
    AnalyticsData parameters;
    // Completing level 3 reports "to" as 4, the level reached.
    parameters.Set("to", static_cast<std::int32_t>(info.Level + 1));
    services->SocialNetwork().LogAppEvent("fb_mobile_level_achieved", std::nullopt, parameters);
}
