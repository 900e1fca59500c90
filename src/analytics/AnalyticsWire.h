#pragma once
// Small pieces shared by the three analytics clients' wire formats
// (docs/analytics-wire-formats.md).
#include <cstdint>
#include <string>

#include "analytics/AnalyticsData.h"
#include "analytics/AnalyticsSettings.h"
#include "platform/net/OutboxSender.h"

namespace AnalyticsWire {

// Nanoseconds and milliseconds of the wall clock since 1970.
std::int64_t UnixNanoseconds();
std::int64_t UnixMilliseconds();
// The install id: a random id made once per data folder, kept in the outbox.
std::string InstallId(arena::Outbox& outbox);
// Sender options of one client from the settings (Content-Type, the key).
arena::OutboxSenderOptions SenderOptions(const AnalyticsSettings& settings, const AnalyticsClientSettings& client);
// The texts of the records' bodies joined with commas (a JSON array's inside).
std::string JoinBodies(const std::vector<arena::Outbox::Record>& records, std::size_t first, std::size_t end);

} // namespace AnalyticsWire
