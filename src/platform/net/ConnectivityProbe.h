#pragma once
// Is the internet reachable? One GET of a page, with a timeout.
//
//   auto probe = arena::ProbeConnectivity(http, "https://example.org/", 5.0);
//   co_await WaitUntil([probe] { return probe->done; });
//   bool online = probe->connected;
//
// Any answer below 400 (a redirect answers too) counts as connected; no
// answer within the timeout, an error status, or a page that is empty or not
// an http(s) URL counts as not (the last two are done at once, sending nothing).
#include <memory>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace arena {

struct ConnectivityProbe {
    bool done = false;
    bool connected = false;
};

// `timeoutSeconds`: the whole fetch, 0.001 to 3600.
std::shared_ptr<const ConnectivityProbe> ProbeConnectivity(HttpClient& http, std::string_view page, double timeoutSeconds);

} // namespace arena
