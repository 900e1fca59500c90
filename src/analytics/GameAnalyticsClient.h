#pragma once
// The game-analytics client: design events (an identifier) and progression
// events (a status and two progression texts), posted as this game's own
// JSON batches (docs/analytics-wire-formats.md). Events before Initialize
// are ignored, as the service's own library does.
#include <string_view>

#include "analytics/AnalyticsSettings.h"
#include "platform/net/OutboxSender.h"

enum class GAProgressionStatus { Start, Complete, Fail };

class GameAnalyticsClient {
public:
    static constexpr const char* Stream = "game-analytics";

    GameAnalyticsClient(arena::Outbox& outbox, arena::HttpClient& http, const AnalyticsSettings& settings);

    void Initialize();
    bool Initialized() const { return _initialized; }
    void NewDesignEvent(std::string_view eventId);
    void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01, std::string_view progression02);
    void Update(double now) { _sender.Update(now); }
    arena::OutboxSender& Sender() { return _sender; }


private:
    void Add(const std::string& id, std::string body);

    arena::Outbox& _outbox;
    arena::OutboxSender _sender;
    bool _initialized = false;
};
