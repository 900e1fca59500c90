/*
 * Moves records from the outbox to a collector as a small state machine stepped by Update. Update
 * checks whether a batch is due, encodes it and sends it; the answer comes back through Answered,
 * which removes the batch or schedules another attempt. _inFlight keeps _batch unchanged between
 * the two, so the records removed are the ones that were sent.
 */
#include "platform/net/OutboxSender.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/Log.h"

namespace arena {

namespace {
// A 4xx answer other than 408 and 429: the collector will never take the batch.
// Everything else that is not 2xx (no answer, a redirect, 5xx) may pass later.
bool RefusedForGood(const HttpResponse& r) {
    return r.error.empty() && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
}
} // namespace

OutboxSender::OutboxSender(Outbox& outbox, std::string stream, HttpClient& http, OutboxSenderOptions options, Encoder encode)
    : _outbox(outbox), _stream(std::move(stream)), _http(http), _options(std::move(options)), _encode(std::move(encode)),
      _self(std::make_shared<OutboxSender*>(this)), _jitter(std::random_device{}()) {
    _options.batchSize = std::max<std::size_t>(1, _options.batchSize);
    _options.retryBaseSeconds = std::max(0.001, _options.retryBaseSeconds);
    // Compared with the base already corrected above, so the longest back-off cannot fall below
    // the first.
    _options.retryMaxSeconds = std::max(_options.retryBaseSeconds, _options.retryMaxSeconds);
    _batch.reserve(_options.batchSize);
}

// A callback may outlive the sender; it then finds its weak_ptr expired or this pointer null, and
// does nothing.
OutboxSender::~OutboxSender() { *_self = nullptr; }

double OutboxSender::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void OutboxSender::Queued(double now) {
    // A count of 1 means the new record is the only one waiting, so the batch delay starts with
    // it; later records do not restart it.
    if (_outbox.Count(_stream) == 1) _oldestQueuedAt = now;
}

void OutboxSender::Update(double now) {
    _now = now;
    if (_inFlight || _options.url.empty() || now < _nextAttempt) return;
    const std::size_t waiting = _outbox.Count(_stream);
    if (waiting == 0) {
        _flushRequested = false;
        return;
    }
    // With a batch size of 50 and a delay of 10, three records whose oldest came at 100 wait until
    // 110, unless a flush or a 50th record comes first.
    if (!_flushRequested && waiting < _options.batchSize && now < _oldestQueuedAt + _options.batchDelaySeconds) return;

    _outbox.Oldest(_stream, _options.batchSize, _batch);
    if (_batch.empty()) return;
    HttpRequest request;
    request.method = "POST";
    request.url = _options.url;
    request.headers = _options.headers;
    request.body = _encode(_batch);
    request.timeoutSeconds = _options.requestTimeoutSeconds;
    request.connectTimeoutSeconds = std::min(5.0, _options.requestTimeoutSeconds);
    _inFlight = true;
    _http.Send(std::move(request), [weak = std::weak_ptr<OutboxSender*>(_self)](const HttpResponse& response) {
        if (const auto self = weak.lock(); self && *self) (*self)->Answered(response);
    });
}

void OutboxSender::Answered(const HttpResponse& response) {
    _inFlight = false;
    const double now = _now; // answers arrive inside the frame's poll, after an Update
    if (response.Succeeded()) {
        if (_failures > 0)
            Log::Info("analytics: {} reached {} again after {} failed attempt(s)", _stream, RedactUrl(_options.url), _failures);
        _outbox.Remove(_batch);
        _failures = 0;
        _nextAttempt = 0;
        // What is left (or arrives from now on) waits for its own delay unless
        // a full batch or a flush is still asked for.
        if (_outbox.Count(_stream) == 0) _flushRequested = false;
        // -1e300 puts the age test in Update far in the past, so leftover records are due on the
        // next Update.
        _oldestQueuedAt = _outbox.Count(_stream) > 0 ? -1e300 : now;
        _batch.clear();
        return;
    }
    if (RefusedForGood(response)) {
        if (!_refusalLogged)
            Log::Warn("analytics: {} refused a batch of {} event(s) with HTTP {}; they are dropped", RedactUrl(_options.url),
                      _batch.size(), response.status);
        _refusalLogged = true;
        _outbox.Remove(_batch);
        _outbox.CountDropped(_stream, static_cast<std::int64_t>(_batch.size()));
        _batch.clear();
        return;
    }
    ++_failures;
    // With base 2 and maximum 300, the first failure gives 2 s, the eighth 256, and the ninth 512,
    // cut to 300, which jitter spreads over 150 to 300. Capping the exponent at 60 keeps the power
    // finite.
    const double delay = std::min(_options.retryMaxSeconds, _options.retryBaseSeconds * std::ldexp(1.0, std::min(_failures - 1, 60)));
    const double jittered = delay * std::uniform_real_distribution<double>(0.5, 1.0)(_jitter);
    _nextAttempt = now + jittered;
    if (_failures == 1)
        Log::Info("analytics: {} not reached ({}); {} event(s) wait in the outbox, retrying with back-off",
                  RedactUrl(_options.url), response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error,
                  _outbox.Count(_stream));
    _batch.clear();
}

} // namespace arena
