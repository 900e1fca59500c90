/*
 * Gives the clients their shared clock, install id, sender options and body joining, so that they
 * agree on these details.
 */
#include "analytics/AnalyticsWire.h"

#include <chrono>

namespace AnalyticsWire {

std::int64_t UnixNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Whole milliseconds; the division drops the rest, so 1999999 ns gives 1.
std::int64_t UnixMilliseconds() { return UnixNanoseconds() / 1000000; }

std::string InstallId(arena::Outbox& outbox) {
    std::string id = outbox.Meta("install_id");
    // The first call on a new outbox makes and stores the id; later callers with the same outbox
    // read it back, so the clients report one id.
    if (id.empty()) {
        id = outbox.NewId();
        outbox.SetMeta("install_id", id);
    }
    return id;
}

arena::OutboxSenderOptions SenderOptions(const AnalyticsSettings& settings, const AnalyticsClientSettings& client) {
    arena::OutboxSenderOptions o;
    o.url = client.endpoint;
    o.headers.push_back({"Content-Type", "application/json"});
    if (!client.key.empty()) o.headers.push_back({"Authorization", "Bearer " + client.key});
    o.batchSize = static_cast<std::size_t>(settings.batchSize);
    o.batchDelaySeconds = settings.batchDelaySeconds;
    o.retryBaseSeconds = settings.retryBaseSeconds;
    o.retryMaxSeconds = settings.retryMaxSeconds;
    o.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    return o;
}

std::string JoinBodies(const std::vector<arena::Outbox::Record>& records, std::size_t first, std::size_t end) {
    std::string out;
    // The range excludes `end`: first 2 and end 5 join records 2, 3 and 4 with two commas, and an
    // empty range gives an empty text.
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) out += ',';
        out += records[i].body;
    }
    return out;
}

} // namespace AnalyticsWire
