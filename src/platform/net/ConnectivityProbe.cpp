/*
 * Sends one GET and turns its answer into flags that the caller polls: connected is settled before
 * done is set.
 */
#include "platform/net/ConnectivityProbe.h"

namespace arena {

std::shared_ptr<const ConnectivityProbe> ProbeConnectivity(HttpClient& http, std::string_view page, double timeoutSeconds) {
    auto probe = std::make_shared<ConnectivityProbe>();
    if (!IsHttpUrl(page)) {
        probe->done = true;
        return probe;
    }
    HttpRequest request;
    request.method = "GET";
    request.url = std::string(page);
    request.timeoutSeconds = timeoutSeconds;
    request.connectTimeoutSeconds = timeoutSeconds;
    // The callback shares ownership of the probe, so the caller may drop its pointer before the
    // answer comes.
    http.Send(std::move(request), [probe](const HttpResponse& r) {
        probe->connected = r.error.empty() && r.status >= 200 && r.status < 400;
        probe->done = true;
    });
    return probe;
}

} // namespace arena
