#pragma once
// The real game, headless, for tests: the engine with its systems (physics,
// navigation, tweens, silent audio), the start-up scene, a fresh saved state
// in a temporary folder, a fixed seed and a fixed frame time; a match on one
// of the game's maps, started exactly as the headless game starts one.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/HeadlessMatch.h"
#include "config/Configuration.h"
#include "content/Content.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"
#include "save/Saves.h"

class GameWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `configEdit` may change the configuration document before it loads;
    // `audio`: the sound output (the loopback one renders what is heard).
    template <typename Edit = std::nullptr_t>
    explicit GameWorld(std::uint64_t seed = 1, Edit configEdit = nullptr,
                       arena::AudioOutput audio = arena::AudioOutput::Silent) {
        spdlog::set_level(spdlog::level::warn);
        _dataDir = std::filesystem::temp_directory_path() / ("arena-match-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(_dataDir);
        arena::OpenPlayerPrefs(_dataDir);
        Orvik::Saves::ResetForTests();
        Orvik::GameStatusHelper::ResetForTests();
        arena::SeedRandom(seed);
        Content::RegisterAll();
        if constexpr (!std::is_same_v<Edit, std::nullptr_t>) {
            arena::Resources::RegisterLoader("Configuration", [configEdit](const std::filesystem::path& dir, const std::string&) {
                std::ifstream in(dir / "Configuration.json");
                nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
                configEdit(doc);
                return std::unique_ptr<arena::Asset>(Configuration::FromJson(doc, "Configuration.json"));
            });
        }
        arena::Resources::Unload("Configuration");
        engine = std::make_unique<arena::Engine>();
        Content::AddEngineSystems(*engine, audio);
        Orvik::Saves::EnsureLoaded();
        engine->GetScene().LoadScene(Content::kStartupScene);
        engine->Frame(kFrame);
    }
    ~GameWorld() {
        engine.reset();
        arena::Resources::Unload("Configuration");
        Configuration::RegisterLoader();
        arena::ClosePlayerPrefs();
        std::filesystem::remove_all(_dataDir);
    }

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads the map and lets the level spawn everybody (its first frame).
    Level* Load(Configuration::MapType map, Configuration::PlayerType side) {
        HeadlessMatch::Start(map, side);
        engine->Frame(kFrame);
        return CurrentLevel();
    }
    void BeginRound() { HeadlessMatch::BeginRound(); }
    void Run(double seconds) { engine->RunFrames(static_cast<std::uint64_t>(std::llround(seconds / kFrame)), kFrame); }
    void Frames(int n) { engine->RunFrames(static_cast<std::uint64_t>(n), kFrame); }
    // Runs frame by frame until `done()` holds (true) or `seconds` pass (false).
    template <typename Done> bool RunUntil(Done done, double seconds) {
        for (std::uint64_t i = 0, n = static_cast<std::uint64_t>(std::llround(seconds / kFrame)); i < n; ++i) {
            if (done()) return true;
            engine->Frame(kFrame);
        }
        return done();
    }
    Level* CurrentLevel() const { return Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr; }
    arena::Scene& Scene() { return engine->GetScene(); }
    double Time() const { return engine->GetClock().time; }

    std::unique_ptr<arena::Engine> engine;

private:
    std::filesystem::path _dataDir;
};
