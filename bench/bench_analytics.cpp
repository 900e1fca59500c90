// Cost of analytics in the frame: the services' per-frame pump with nothing
// due (what every frame pays), and one reported event (the outbox write, once
// per event raised; events come a few times a minute).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "analytics/AnalyticsServices.h"
#include "analytics/AnalyticsSettings.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "arena-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDir() { fs::remove_all(path); }
    fs::path path;
};

AnalyticsSettings Settings() {
    AnalyticsSettings s = AnalyticsSettings::Load(arena::Resources::AssetsDirectory() / AnalyticsSettings::FileName);
    // A closed loopback port: the events wait behind a back-off, as with a collector that is down.
    s.UseBaseUrl("http://127.0.0.1:9");
    s.retryBaseSeconds = 3600;
    s.retryMaxSeconds = 3600;
    return s;
}

void BM_AnalyticsPumpNothingDue(benchmark::State& state) {
    BenchDir dir;
    arena::OpenPlayerPrefs(dir.path);
    AnalyticsServices services(Settings(), dir.path / AnalyticsServices::OutboxFileName);
    AnalyticsData params;
    params.Set("level", 3);
    for (int i = 0; i < 20; ++i) services.AppMetrics().ReportEvent("level_restart", params);
    services.Drain(0.5); // the first attempt fails: a back-off of an hour follows
    for (auto _ : state) services.Pump();
    arena::ClosePlayerPrefs();
}
BENCHMARK(BM_AnalyticsPumpNothingDue);

void BM_AnalyticsReportEvent(benchmark::State& state) {
    BenchDir dir;
    arena::OpenPlayerPrefs(dir.path);
    AnalyticsSettings s = Settings();
    s.appMetrics.endpoint.clear();
    AnalyticsServices services(s, dir.path / AnalyticsServices::OutboxFileName);
    AnalyticsData params;
    for (const char* k : {"total_playtime_min", "total_playtime_sec", "days_in_game", "session_number", "user_level", "last_level", "level"})
        params.Set(k, 1);
    for (auto _ : state) services.AppMetrics().ReportEvent("level_restart", params);
    arena::ClosePlayerPrefs();
}
BENCHMARK(BM_AnalyticsReportEvent);

} // namespace

BENCHMARK_MAIN();
