#include "app/Game.h"

#include <chrono>
#include <iostream>

#include "config/Configuration.h"
#include "content/Content.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "save/Saves.h"

namespace {

// Without a frame or time limit, a headless run plays this much game time.
constexpr double kDefaultHeadlessSeconds = 10.0;

std::uint64_t FramesToRun(const CommandLine& o) {
    if (o.frames) return *o.frames;
    const double seconds = o.seconds ? *o.seconds : kDefaultHeadlessSeconds;
    return static_cast<std::uint64_t>(seconds / o.frameTime + 0.5);
}

} // namespace

int RunGame(const CommandLine& options) {
    arena::Log::Init(options.logLevel);
    const auto started = std::chrono::steady_clock::now();

    if (!options.assetsDir.empty()) arena::Resources::SetAssetsDirectory(options.assetsDir);
    const std::filesystem::path dataDir = options.dataDir.empty() ? arena::DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    arena::OpenPlayerPrefs(dataDir);

    const std::uint64_t seed = options.seedGiven ? options.seed
                                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    arena::Random().Seed(seed);
    arena::Log::Info("Nextbot Arena {} (seed {})", arena::Application::Version(), seed);

    Content::RegisterAll();
    arena::Engine engine;

    try {
        const Configuration& config = Configuration::Data();
        arena::Log::Info("configuration loaded from {}: round {} s, {} roster names, {} nextbots",
                         (arena::Resources::AssetsDirectory() / "Configuration.json").string(), config.RoundTime(),
                         config.GetLeaderboardPlayers().size(), config.Nextbots().size());
    } catch (const arena::AssetError& e) {
        std::cerr << "arena: error: " << e.what() << "\n";
        return 1;
    }

    Orvik::Saves::EnsureLoaded();
    arena::Log::Info("player {} ({} coins), saved state in {}", Orvik::Saves::PlayerName(), Orvik::Saves::Coins(),
                     arena::PlayerPrefs().File().string());

    engine.GetScene().LoadScene(Content::kStartupScene);

    if (!options.headless) arena::Log::Info("no window yet: running headless");
    const std::uint64_t frames = FramesToRun(options);
    engine.RunFrames(frames, options.frameTime);
    engine.SendQuit();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& clock = engine.GetClock();
    arena::Log::Info("ran {} frames, {:.2f} s of game time in {:.3f} s ({:.0f}x real time)", clock.frameCount, clock.time, wall,
                     wall > 0 ? clock.time / wall : 0.0);
    return 0;
}
