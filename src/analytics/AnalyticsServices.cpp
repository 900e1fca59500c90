/*
 * Owns the outbox, the HTTP client and the three analytics clients built on them, and drives them
 * from the frame loop. Adapters add events through the current instance; each pump then delivers
 * finished requests and gives every client the same time reading. Construction registers the
 * instance as current and logs where each stream goes, and destruction undoes both in reverse.
 */
#include "analytics/AnalyticsServices.h"

#include <chrono>
#include <thread>

#include "platform/base/Log.h"

AnalyticsServices::AnalyticsServices(AnalyticsSettings settings, const std::filesystem::path& outboxFile,
                                     std::unique_ptr<arena::HttpClient> http)
    : _settings(std::move(settings)), _http(http ? std::move(http) : arena::MakeHttpClient()),
      _outbox(std::make_unique<arena::Outbox>(outboxFile, static_cast<std::size_t>(_settings.outboxCapacity))) {
    _appMetrics = std::make_unique<AppMetricsClient>(*_outbox, *_http, _settings);
    _gameAnalytics = std::make_unique<GameAnalyticsClient>(*_outbox, *_http, _settings);
    _socialNetwork = std::make_unique<SocialNetworkSdk>(*_outbox, *_http, _settings);
    // The instance replaced here is remembered, so the destructor can make it current again.
    _previous = _current;
    _current = this;
    for (arena::OutboxSender* s : {&_appMetrics->Sender(), &_gameAnalytics->Sender(), &_socialNetwork->Sender()}) {
        const std::size_t waiting = _outbox->Count(s->Stream());
        const std::string left = waiting ? " (" + std::to_string(waiting) + " event(s) waiting from earlier runs)" : "";
        if (s->Enabled()) arena::Log::Info("analytics: {} sends to {}{}", s->Stream(), arena::RedactUrl(s->Url()), left);
        else arena::Log::Debug("analytics: {} has no endpoint, its events stay in the outbox{}", s->Stream(), left);
    }
}

AnalyticsServices::~AnalyticsServices() {
    if (_current == this) _current = _previous;
    // The clients go before the HTTP client: its pending callbacks are dropped with it.
    _appMetrics.reset();
    _gameAnalytics.reset();
    _socialNetwork.reset();
    _http.reset();
}

void AnalyticsServices::Pump() {
    // Answers are delivered first, so the updates below already see their results in this same
    // pass.
    _http->Poll();
    const double now = arena::OutboxSender::Now();
    _appMetrics->Update(now);
    _gameAnalytics->Update(now);
    _socialNetwork->Update(now);
}

bool AnalyticsServices::Drain(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The flush is repeated on every pass so that waiting events need not sit out the batch
        // delay during a drain.
        _appMetrics->SendEventsBuffer();
        _gameAnalytics->Sender().Flush();
        _socialNetwork->Sender().Flush();
        Pump();
        bool empty = true;
        // A stream without an endpoint keeps its events, so counting it would hold the loop until
        // the time limit.
        for (arena::OutboxSender* s : {&_appMetrics->Sender(), &_gameAnalytics->Sender(), &_socialNetwork->Sender()})
            if (s->Enabled() && _outbox->Count(s->Stream()) > 0) empty = false;
        if (empty && _http->Outstanding() == 0) return true;
        // Checked after a full pass, so even a limit of 0 seconds pumps once.
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
