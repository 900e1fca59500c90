#pragma once
// Uploads one stream of an Outbox to one collector, in batches, with retry.
//
//   OutboxSender sender(outbox, "app-metrics", *http, options, encode);
//   sender.Queued(now);   // after each Outbox::Add of this stream
//   sender.Flush();       // send without waiting for the batch delay
//   ... every frame: sender.Update(now);   (now: steady seconds, see Now())
//
// At most one batch is in flight. A batch is the stream's oldest records (at
// most `batchSize`), turned into one request body by `encode`, and goes out
// once the oldest waiting record is `batchDelaySeconds` old, the stream holds
// a full batch, or Flush was called. Records stay in the outbox until their
// collector answers 2xx; then they are removed and the next batch goes at
// once. A batch that fails (no answer, 3xx, 408, 429, 5xx) is sent again, with its
// records' ids, after an exponential back-off with jitter:
//   delay = min(retryMaxSeconds, retryBaseSeconds * 2^(failures - 1)) * U[0.5, 1)
// A batch the collector refuses for good (any other 4xx) is removed, counted
// as dropped and logged once (a record the collector can never take would
// otherwise hold back every record behind it).
//
// An empty url sends nothing: the records wait in the outbox. Log lines name
// the collector by RedactUrl only; header values (keys) are never logged.
//
// Limitations: main thread only; the records of a batch are read again from
// the outbox for each attempt (those dropped meanwhile are not resent).
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/store/Outbox.h"

namespace arena {

struct OutboxSenderOptions {
    std::string url;                  // empty: keep everything in the outbox
    std::vector<HttpHeader> headers;  // sent with every batch (Content-Type, keys)
    std::size_t batchSize = 50;       // records per request, >= 1
    double batchDelaySeconds = 10;    // wait for more records before sending, >= 0
    double retryBaseSeconds = 2;      // first back-off, > 0
    double retryMaxSeconds = 300;     // longest back-off, >= retryBaseSeconds
    double requestTimeoutSeconds = 15;
};

class OutboxSender {
public:
    using Encoder = std::function<std::string(const std::vector<Outbox::Record>&)>;

    OutboxSender(Outbox& outbox, std::string stream, HttpClient& http, OutboxSenderOptions options, Encoder encode);
    ~OutboxSender();
    OutboxSender(const OutboxSender&) = delete;
    OutboxSender& operator=(const OutboxSender&) = delete;

    // Seconds of a steady clock: the time base of Queued and Update.
    static double Now();

    // A record of this stream was added at `now`.
    void Queued(double now);
    // The waiting records go as soon as no back-off holds them.
    void Flush() { _flushRequested = true; }
    // Starts a batch when one is due. Allocates nothing when none is.
    void Update(double now);

    bool Sending() const { return _inFlight; }
    int Failures() const { return _failures; }
    double NextAttemptAt() const { return _nextAttempt; }
    const std::string& Stream() const { return _stream; }
    bool Enabled() const { return !_options.url.empty(); }
    const std::string& Url() const { return _options.url; }

private:
    void Answered(const HttpResponse& response);

    Outbox& _outbox;
    std::string _stream;
    HttpClient& _http;
    OutboxSenderOptions _options;
    Encoder _encode;
    std::vector<Outbox::Record> _batch;
    std::shared_ptr<OutboxSender*> _self; // callbacks hold a weak_ptr to it
    std::mt19937 _jitter;
    double _oldestQueuedAt = -1e300; // records left from an earlier run are due at once
    double _nextAttempt = 0;
    double _now = 0;
    int _failures = 0;
    bool _inFlight = false;
    bool _flushRequested = false;
    bool _refusalLogged = false;
};

} // namespace arena
