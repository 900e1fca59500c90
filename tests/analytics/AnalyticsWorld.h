#pragma once
// The game's start-up scene, headless, with the analytics services of a test:
// a fresh data folder, a fresh hub (as at process start), frames of 0.25 s
// (exact in binary, so real-time differences come out exact), and the
// analytics settings the test gives (the shipped file's by default: nothing
// is sent anywhere).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "analytics/AM_Analytics.h"
#include "analytics/Analytics.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AnalyticsSettings.h"
#include "content/Content.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"
#include "save/Saves.h"

namespace analytics_test {

inline AnalyticsSettings ShippedSettings() {
    return AnalyticsSettings::Load(arena::Resources::AssetsDirectory() / AnalyticsSettings::FileName);
}

// Settings for a loopback collector at `base`: short delays, so tests are quick.
inline AnalyticsSettings LoopbackSettings(const std::string& base) {
    AnalyticsSettings s = ShippedSettings();
    s.UseBaseUrl(base);
    s.batchDelaySeconds = 0;
    s.retryBaseSeconds = 0.02;
    s.retryMaxSeconds = 0.1;
    s.requestTimeoutSeconds = 2;
    return s;
}

inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("arena-analytics-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class AnalyticsWorld {
public:
    static constexpr float kFrame = 0.25f;

    // `dataDir` empty: a fresh one removed at the end. `withServices` false:
    // the adapters log but have no clients.
    explicit AnalyticsWorld(AnalyticsSettings settings = ShippedSettings(), std::filesystem::path dataDir = {},
                            bool withServices = true) {
        _ownsDir = dataDir.empty();
        _dataDir = _ownsDir ? FreshFolder("world") : dataDir;
        spdlog::set_level(spdlog::level::info);
        _log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
        _previousSinks = spdlog::default_logger()->sinks();
        spdlog::default_logger()->sinks() = {_log};
        arena::OpenPlayerPrefs(_dataDir);
        Orvik::Saves::ResetForTests();
        Orvik::GameStatusHelper::ResetForTests();
        Analytics::ResetForTests();
        arena::SeedRandom(1);
        Content::RegisterAll();
        engine = std::make_unique<arena::Engine>();
        Content::AddEngineSystems(*engine);
        if (withServices)
            services = &engine->AddSystem<AnalyticsServices>(std::move(settings), _dataDir / AnalyticsServices::OutboxFileName);
        Orvik::Saves::EnsureLoaded();
        engine->GetScene().LoadScene(Content::kStartupScene);
        engine->Frame(kFrame); // builds the start-up scene
        engine->Frame(kFrame); // its first frame: the menu opens, the adapters start
    }
    ~AnalyticsWorld() {
        engine.reset();
        Analytics::ResetForTests();
        arena::ClosePlayerPrefs();
        spdlog::default_logger()->sinks() = _previousSinks;
        spdlog::set_level(spdlog::level::warn);
        if (_ownsDir) std::filesystem::remove_all(_dataDir);
    }
    AnalyticsWorld(const AnalyticsWorld&) = delete;
    AnalyticsWorld& operator=(const AnalyticsWorld&) = delete;

    void Frames(int n) { engine->RunFrames(static_cast<std::uint64_t>(n), kFrame); }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    double RealTime() { return engine->GetClock().realTime; }

    AM_Analytics* AppMetricsAdapter() {
        arena::GameObject* go = engine->GetScene().Find("Analytics");
        return go ? go->GetComponent<AM_Analytics>() : nullptr;
    }

    // The log's message texts so far.
    std::vector<std::string> LogLines() const { return _log->last_formatted(); }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    std::unique_ptr<arena::Engine> engine;
    AnalyticsServices* services = nullptr;

private:
    std::filesystem::path _dataDir;
    bool _ownsDir = true;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _log;
    std::vector<spdlog::sink_ptr> _previousSinks;
};

// One event as a collector (or the outbox) holds it.
struct SentEvent {
    std::string name;
    std::string id;
    nlohmann::ordered_json params; // the attributes but the id, in order
    bool operator==(const SentEvent&) const = default;
};

// The app-metrics events of one OTLP/HTTP JSON body.
inline std::vector<SentEvent> OtlpEvents(const std::string& body) {
    std::vector<SentEvent> out;
    const auto doc = nlohmann::ordered_json::parse(body);
    for (const auto& rl : doc.at("resourceLogs"))
        for (const auto& sl : rl.at("scopeLogs"))
            for (const auto& rec : sl.at("logRecords")) {
                SentEvent e;
                e.name = rec.at("eventName");
                e.params = nlohmann::ordered_json::object();
                for (const auto& a : rec.at("attributes")) {
                    const auto& v = a.at("value");
                    if (a.at("key") == "log.record.uid") e.id = v.at("stringValue");
                    else if (v.contains("intValue")) e.params[a.at("key").get<std::string>()] = std::stoll(v.at("intValue").get<std::string>());
                    else e.params[a.at("key").get<std::string>()] = v.at("stringValue");
                }
                out.push_back(std::move(e));
            }
    return out;
}

// The app-metrics events waiting in the outbox of `services`, oldest first.
inline std::vector<SentEvent> OutboxAppMetrics(AnalyticsServices& services) {
    std::vector<arena::Outbox::Record> records;
    services.GetOutbox().Oldest(AppMetricsClient::Stream, 100000, records);
    return OtlpEvents(AppMetricsClient::EncodeBatch(records));
}

// The records of one of our own batches ("events" array), in order.
inline std::vector<nlohmann::ordered_json> BatchEvents(const std::string& body) {
    std::vector<nlohmann::ordered_json> out;
    const auto doc = nlohmann::ordered_json::parse(body);
    for (const auto& e : doc.at("events")) out.push_back(e);
    return out;
}

inline std::vector<nlohmann::ordered_json> OutboxRecords(AnalyticsServices& services, const char* stream) {
    std::vector<arena::Outbox::Record> records;
    services.GetOutbox().Oldest(stream, 100000, records);
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records) out.push_back(nlohmann::ordered_json::parse(r.body));
    return out;
}

} // namespace analytics_test
