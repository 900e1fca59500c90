/*
 * Turns activations and app events into JSON texts, keeps them in the outbox and has the sender
 * post them in batches. Events are dropped until the first Update after Init has run. From then on
 * each one takes a new outbox id, gets the common header and its own fields, and goes through Add,
 * which notifies the sender only if the outbox took the record.
 */
#include "analytics/SocialNetworkSdk.h"

#include <nlohmann/json.hpp>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsWire.h"
#include "platform/core/Engine.h"

namespace {
using Json = nlohmann::ordered_json;

Json Header(const std::string& id, const char* type) {
    Json j = Json::object();
    j["id"] = id;
    j["client_ts_ms"] = AnalyticsWire::UnixMilliseconds();
    j["session_num"] = Analytics::SessionNumber();
    j["app_version"] = arena::Application::Version();
    j["type"] = type;
    return j;
}

// Invalid UTF-8 in a name becomes the replacement character; the library's default handler would
// throw instead.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
} // namespace

SocialNetworkSdk::SocialNetworkSdk(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings)
    : _outbox(outbox),
      _sender(outbox, Stream, http, AnalyticsWire::SenderOptions(settings, settings.socialNetwork),
              [installId = AnalyticsWire::InstallId(outbox)](const std::vector<arena::Outbox::Record>& records) {
                  // Bodies are finished JSON texts, so the batch is built by joining them, without
                  // parsing them again.
                  return "{\"schema\":\"nextbot-arena.social-network/1\",\"install_id\":\"" + installId + "\",\"events\":[" +
                         AnalyticsWire::JoinBodies(records, 0, records.size()) + "]}";
              }) {}

void SocialNetworkSdk::Init(std::function<void()> onInitComplete) { _initCallbacks.push_back(std::move(onInitComplete)); }

void SocialNetworkSdk::Update(double now) {
    if (!_initCallbacks.empty()) [[unlikely]] {
        _initialized = true;
        // Swapped out before the calls, so a callback may call Init again: its entry waits for the
        // next Update and doesn't disturb this loop.
        std::vector<std::function<void()>> callbacks;
        callbacks.swap(_initCallbacks);
        for (auto& c : callbacks)
            if (c) c();
    }
    _sender.Update(now);
}

void SocialNetworkSdk::Add(const std::string& id, std::string body) {
    if (_outbox.Add(Stream, id, "", body)) _sender.Queued(arena::OutboxSender::Now());
}

void SocialNetworkSdk::ActivateApp() {
    if (!_initialized) return;
    const std::string id = _outbox.NewId();
    Add(id, Dump(Header(id, "activate_app")));
}

void SocialNetworkSdk::LogAppEvent(std::string_view name, std::optional<double> valueToSum, const AnalyticsData& parameters) {
    if (!_initialized) return;
    const std::string id = _outbox.NewId();
    Json j = Header(id, "app_event");
    j["event_name"] = name;
    j["value_to_sum"] = valueToSum ? Json(*valueToSum) : Json(nullptr);
    // Parsed back so the parameters nest as JSON values, not as one quoted string.
    j["params"] = Json::parse(parameters.ToJson());
    Add(id, Dump(j));
}
