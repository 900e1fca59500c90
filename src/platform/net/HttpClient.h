#pragma once
// An asynchronous HTTP client: requests go out in the background and their
// answers come back through Poll, on the thread that calls Poll (the main
// thread), never inside Send and never on another thread.
//
//   auto http = arena::MakeHttpClient();
//   arena::HttpRequest req;
//   req.url = "http://127.0.0.1:4318/v1/logs";
//   req.body = "{...}";
//   req.headers.push_back({"Content-Type", "application/json"});
//   http->Send(std::move(req), [](const arena::HttpResponse& r) { ... });
//   ... every frame: http->Poll();
//
// Code above this interface assumes nothing about threads: the desktop client
// runs libcurl on one worker thread of its own; a browser build puts fetch
// behind the same calls. A client destroyed with requests outstanding
// abandons them: their callbacks never run.
//
// Limitations: http and https only; no redirects are followed; a whole
// answer is held in memory (at most kMaxResponseBytes, the rest is cut).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arena {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "POST"; // "GET" or "POST"
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    double timeoutSeconds = 10;        // whole transfer, 0.001 to 3600
    double connectTimeoutSeconds = 5;  // connection set-up, at most timeoutSeconds
};

struct HttpResponse {
    int status = 0;    // HTTP status; 0 when no answer came
    std::string error; // why no answer came (timeout, refused ...); empty when one came
    std::string body;
    // An answer came and it was 2xx.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    // Bodies of answers beyond this are cut, bytes.
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024;

    virtual ~HttpClient() = default;
    // Starts a request; `done` runs later, inside a Poll call.
    virtual void Send(HttpRequest request, HttpCallback done) = 0;
    // Runs the callbacks of the requests that finished since the last call.
    // One atomic load when none did; call it every frame.
    virtual void Poll() = 0;
    // Requests sent whose callbacks have not run yet.
    virtual std::size_t Outstanding() const = 0;
};

// The desktop client: libcurl on a worker thread.
std::unique_ptr<HttpClient> MakeHttpClient();

// `url` fit for a log line: scheme, host, port and path only; user names,
// passwords, queries and fragments (where keys and tokens travel) are left
// out. Text that is not an http(s) URL gives "<url>".
std::string RedactUrl(std::string_view url);

// True for an absolute http:// or https:// URL with a host.
bool IsHttpUrl(std::string_view url);

} // namespace arena
