#pragma once
// The three analytics clients with what they share: one outbox file, one
// HTTP client, the settings. An engine system: each frame it delivers the
// finished requests and lets each client start a batch that is due, which
// costs a few comparisons (and allocates nothing) when nothing is due.
//
//   auto& services = engine.AddSystem<AnalyticsServices>(settings, dataDir / AnalyticsServices::OutboxFileName);
//   AnalyticsServices::Current()->AppMetrics().ReportEvent(...);
//
// The adapters reach the clients through Current(); without services (a test
// engine that adds none) they send nothing.
//
// Limitations: one instance at a time (the one made last is current).
#include <filesystem>
#include <memory>

#include "analytics/AnalyticsSettings.h"
#include "analytics/AppMetricsClient.h"
#include "analytics/GameAnalyticsClient.h"
#include "analytics/SocialNetworkSdk.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Outbox.h"

class AnalyticsServices : public arena::EngineSystem {
public:
    static constexpr const char* OutboxFileName = "outbox.db";

    // `http` null: the desktop client (libcurl on a worker thread).
    AnalyticsServices(AnalyticsSettings settings, const std::filesystem::path& outboxFile,
                      std::unique_ptr<arena::HttpClient> http = nullptr);
    ~AnalyticsServices() override;

    static AnalyticsServices* Current() { return _current; }

    AppMetricsClient& AppMetrics() { return *_appMetrics; }
    GameAnalyticsClient& GameAnalytics() { return *_gameAnalytics; }
    SocialNetworkSdk& SocialNetwork() { return *_socialNetwork; }
    arena::HttpClient& Http() { return *_http; }
    arena::Outbox& GetOutbox() { return *_outbox; }
    const AnalyticsSettings& Settings() const { return _settings; }

    // Delivers answers and starts due batches (each frame, from Simulate).
    void Pump();
    void Simulate(float) override { Pump(); }
    // Gives the uploads up to `seconds` of wall time to empty the outbox,
    // pumping meanwhile; true when nothing is left to send (tests, shutdown).
    bool Drain(double seconds);

private:
    AnalyticsSettings _settings;
    std::unique_ptr<arena::HttpClient> _http;
    std::unique_ptr<arena::Outbox> _outbox;
    std::unique_ptr<AppMetricsClient> _appMetrics;
    std::unique_ptr<GameAnalyticsClient> _gameAnalytics;
    std::unique_ptr<SocialNetworkSdk> _socialNetwork;
    AnalyticsServices* _previous = nullptr;
    static inline AnalyticsServices* _current = nullptr;
};
