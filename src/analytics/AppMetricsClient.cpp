/*
 * Builds one log record per event and stores it in the outbox as finished JSON text, with the
 * resource attributes beside it as the record's group. The sender later hands stored records to
 * EncodeBatch, which only wraps and joins those texts. Everything that describes the moment of the
 * event is therefore fixed when it is reported, even if the upload happens in a later run.
 */
#include "analytics/AppMetricsClient.h"

#include <nlohmann/json.hpp>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsWire.h"
#include "platform/core/Engine.h"

namespace {

using Json = nlohmann::ordered_json;

Json AnyValue(const AnalyticsValue& v) {
    Json j = Json::object();
    // OTLP's JSON form writes 64-bit integers as decimal strings.
    std::visit([&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Integers of both widths take the text branch, so 3 is written as "3" whichever type the
        // caller set.
        if constexpr (std::is_same_v<T, std::string>) j["stringValue"] = x;
        else j["intValue"] = std::to_string(x);
    }, v);
    return j;
}

Json Attribute(std::string_view key, const AnalyticsValue& v) {
    Json a = Json::object();
    a["key"] = key;
    a["value"] = AnyValue(v);
    return a;
}

// Invalid UTF-8 is replaced rather than thrown on, so a bad parameter text does not stop the
// report.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

} // namespace

AppMetricsClient::AppMetricsClient(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings)
    : _outbox(outbox), _installId(AnalyticsWire::InstallId(outbox)),
      _sender(outbox, Stream, http, AnalyticsWire::SenderOptions(settings, settings.appMetrics), &AppMetricsClient::EncodeBatch) {}

void AppMetricsClient::ReportEvent(std::string_view name, const AnalyticsData& parameters) {
    // The same id keys the outbox record and goes out as an attribute, so a receiver can recognise
    // a record that arrives twice.
    const std::string id = _outbox.NewId();
    const std::string now = std::to_string(AnalyticsWire::UnixNanoseconds());
    Json record = Json::object();
    record["timeUnixNano"] = now;
    record["observedTimeUnixNano"] = now;
    record["severityNumber"] = 9;
    record["severityText"] = "INFO";
    record["eventName"] = name;
    // One pair with a text first makes nlohmann build an object here, not an array.
    record["body"] = Json{{"stringValue", name}};
    Json attributes = Json::array();
    for (const auto& [key, value] : parameters.Entries()) attributes.push_back(Attribute(key, value));
    attributes.push_back(Attribute("log.record.uid", id));
    record["attributes"] = std::move(attributes);

    // This text decides the grouping in EncodeBatch, so anything that differs from event to event
    // belongs in the record's attributes instead; here it would give every event its own resource
    // entry.
    Json resource = Json::array();
    resource.push_back(Attribute("service.name", std::string("nextbot-arena")));
    resource.push_back(Attribute("service.version", std::string(arena::Application::Version())));
    resource.push_back(Attribute("service.instance.id", _installId));
    resource.push_back(Attribute("session.number", Analytics::SessionNumber()));
    // The sender is told about the event only when the outbox reports that it was added.
    if (_outbox.Add(Stream, id, Dump(resource), Dump(record))) _sender.Queued(arena::OutboxSender::Now());
}

void AppMetricsClient::SendEventsBuffer() { _sender.Flush(); }

std::string AppMetricsClient::EncodeBatch(const std::vector<arena::Outbox::Record>& records) {
    // One resourceLogs entry per run of records that share resource attributes.
    std::string out = "{\"resourceLogs\":[";
    // Only neighbours are compared, which keeps the stored order: groups A, A, B give two entries
    // (records 0 to 1, then 2), while A, B, A give three.
    for (std::size_t i = 0; i < records.size();) {
        std::size_t end = i + 1;
        while (end < records.size() && records[end].group == records[i].group) ++end;
        if (i > 0) out += ',';
        // The group and the bodies are JSON already and go in unescaped; quoting them again would
        // turn them into strings.
        out += "{\"resource\":{\"attributes\":" + records[i].group +
               "},\"scopeLogs\":[{\"scope\":{\"name\":\"nextbot-arena.analytics\",\"version\":\"" +
               std::string(arena::Application::Version()) + "\"},\"logRecords\":[" + AnalyticsWire::JoinBodies(records, i, end) +
               "]}]}";
        i = end;
    }
    out += "]}";
    return out;
}
