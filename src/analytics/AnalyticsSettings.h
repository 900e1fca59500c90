#pragma once
// Where the three analytics clients send and how they upload: the game's
// settings data "Analytics.json" in the assets folder, checked once at load
// (a wrong field stops start-up with a message naming the file and the field).
//
//   {
//     "appMetrics":    {"endpoint": "", "key": ""},
//     "gameAnalytics": {"endpoint": "", "key": ""},
//     "socialNetwork": {"endpoint": "", "key": ""},
//     "connectivityProbe": {"page": "", "timeoutSeconds": 5},
//     "upload": {"batchSize": 50, "batchDelaySeconds": 10, "retryBaseSeconds": 2,
//                "retryMaxSeconds": 300, "requestTimeoutSeconds": 15},
//     "outboxCapacity": 10000
//   }
//
// An endpoint is the full http(s) URL a client posts its batches to; empty
// keeps that client's events in the outbox and sends nothing. A key, when not
// empty, goes with every batch as "Authorization: Bearer <key>" and is never
// logged. The probe page is fetched once per run to tell whether the internet
// is reachable; empty means no probe (the result stays false). The shipped
// file has every endpoint and the probe page empty.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct AnalyticsClientSettings {
    std::string endpoint;
    std::string key;
};

struct AnalyticsSettings {
    static constexpr const char* FileName = "Analytics.json";
    // The paths below a --analytics base URL.
    static constexpr const char* AppMetricsPath = "/app-metrics/v1/logs";
    static constexpr const char* GameAnalyticsPath = "/game-analytics/v1/events";
    static constexpr const char* SocialNetworkPath = "/social-network/v1/events";

    AnalyticsClientSettings appMetrics, gameAnalytics, socialNetwork;
    std::string probePage;
    double probeTimeoutSeconds = 5;       // 0.1 to 120
    int batchSize = 50;                   // 1 to 1000 events per request
    double batchDelaySeconds = 10;        // 0 to 3600
    double retryBaseSeconds = 2;          // 0.01 to 3600
    double retryMaxSeconds = 300;         // retryBaseSeconds to 86400
    double requestTimeoutSeconds = 15;    // 0.1 to 600
    int outboxCapacity = 10000;           // 1 to 1000000 events per client

    // Reads and checks `file`; throws arena::AssetError naming the field.
    static AnalyticsSettings Load(const std::filesystem::path& file);
    // The same check of a parsed document; `fileName` names it in messages.
    static AnalyticsSettings FromJson(const nlohmann::json& doc, const std::string& fileName);
    // Points all three clients below `baseUrl`, each under its own path
    // (a trailing '/' of the base is ignored). The keys are dropped: a key
    // of the configured services never goes to another collector.
    void UseBaseUrl(std::string_view baseUrl);
};
