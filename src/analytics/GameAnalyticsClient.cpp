/*
 * Builds design and progression events as JSON objects with a common header and stores them in the
 * outbox, from which the sender takes them in batches. Events are dropped until Initialize has
 * been called. The time, session number and build are written into each event when it is made,
 * while the install id is added once per request around the joined events.
 */
#include "analytics/GameAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsWire.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace {
using Json = nlohmann::ordered_json;

const char* StatusName(GAProgressionStatus s) {
    switch (s) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the three enumerators, which then gives an empty status.
    return "";
}

// The ordered JSON type keeps these fields in front; the callers append their own after them.
Json Header(const std::string& id, const char* category) {
    Json j = Json::object();
    j["id"] = id;
    j["client_ts_ms"] = AnalyticsWire::UnixMilliseconds();
    j["session_num"] = Analytics::SessionNumber();
    j["build"] = arena::Application::Version();
    j["category"] = category;
    return j;
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
} // namespace

GameAnalyticsClient::GameAnalyticsClient(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings)
    : _outbox(outbox),
      _sender(outbox, Stream, http, AnalyticsWire::SenderOptions(settings, settings.gameAnalytics),
              [installId = AnalyticsWire::InstallId(outbox)](const std::vector<arena::Outbox::Record>& records) {
                  // The encoder holds its own copy of the install id. The stored bodies are
                  // complete JSON objects, so joining them with commas fills the array without
                  // parsing them again.
                  return "{\"schema\":\"nextbot-arena.game-analytics/1\",\"install_id\":\"" + installId + "\",\"events\":[" +
                         AnalyticsWire::JoinBodies(records, 0, records.size()) + "]}";
              }) {}

// Nothing in the client clears the flag, so repeated calls are harmless.
void GameAnalyticsClient::Initialize() { _initialized = true; }

void GameAnalyticsClient::Add(const std::string& id, std::string body) {
    // The group stays empty because a batch has a single envelope and needs no grouping. The
    // sender is notified only if the outbox took the event.
    if (_outbox.Add(Stream, id, "", body)) _sender.Queued(arena::OutboxSender::Now());
}

void GameAnalyticsClient::NewDesignEvent(std::string_view eventId) {
    if (!_initialized) {
        arena::Log::Debug("game analytics: design event before initialisation ignored");
        return;
    }
    // One id serves as both the outbox key and the "id" field, so the stored record and the sent
    // event can be matched.
    const std::string id = _outbox.NewId();
    Json j = Header(id, "design");
    j["event_id"] = eventId;
    Add(id, Dump(j));
}

void GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01,
                                              std::string_view progression02) {
    // Tested before an id is made, so an ignored event leaves nothing in the outbox.
    if (!_initialized) {
        arena::Log::Debug("game analytics: progression event before initialisation ignored");
        return;
    }
    const std::string id = _outbox.NewId();
    Json j = Header(id, "progression");
    j["progression_status"] = StatusName(status);
    j["progression_01"] = progression01;
    j["progression_02"] = progression02;
    Add(id, Dump(j));
}
