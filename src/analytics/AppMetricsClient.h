#pragma once
// The app-metrics client: named events with a parameter map, sent as
// OpenTelemetry logs over OTLP/HTTP JSON, so any OpenTelemetry collector
// takes them (docs/analytics-wire-formats.md). Each event is one log record:
// the name as eventName and body, the parameters as attributes in their
// order, its id as "log.record.uid"; the app version, the session number and
// the install id are resource attributes.
//
// ReportEvent puts the event in the outbox at once (on disk when it returns);
// the events go out in batches after the batch delay, or at once after
// SendEventsBuffer.
#include <string_view>

#include "analytics/AnalyticsData.h"
#include "analytics/AnalyticsSettings.h"
#include "platform/net/OutboxSender.h"

class AppMetricsClient {
public:
    static constexpr const char* Stream = "app-metrics";

    AppMetricsClient(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings);

    void ReportEvent(std::string_view name, const AnalyticsData& parameters);
    // Sends the waiting events without waiting for the batch delay.
    void SendEventsBuffer();
    void Update(double now) { _sender.Update(now); }
    arena::OutboxSender& Sender() { return _sender; }

    // The OTLP/HTTP JSON request body of these records.
    static std::string EncodeBatch(const std::vector<arena::Outbox::Record>& records);

private:
    arena::Outbox& _outbox;
    std::string _installId;
    arena::OutboxSender _sender;
};
