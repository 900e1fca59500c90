#pragma once
// The social-network client: app activations and app events, posted as this
// game's own JSON batches (docs/analytics-wire-formats.md).
//
// Init completes on a later frame (inside the services' update), as a real
// network SDK does, and then calls its callback; it succeeds once the client
// has an outbox to keep its events in.
#include <functional>
#include <optional>
#include <string_view>

#include "analytics/AnalyticsData.h"
#include "analytics/AnalyticsSettings.h"
#include "platform/net/OutboxSender.h"

class SocialNetworkSdk {
public:
    static constexpr const char* Stream = "social-network";

    SocialNetworkSdk(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings);

    bool IsInitialized() const { return _initialized; }
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const AnalyticsData& parameters);
    // Completes a pending Init, then the uploads.
    void Update(double now);
    arena::OutboxSender& Sender() { return _sender; }

private:
    void Add(const std::string& id, std::string body);

    arena::Outbox& _outbox;
    arena::OutboxSender _sender;
    std::vector<std::function<void()>> _initCallbacks;
    bool _initialized = false;
};
