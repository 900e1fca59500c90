#pragma once
// A headless game for tests: the real engine with physics, navigation and
// silent audio, the start-up scene, and a match on a real map. Fixed seed,
// fixed frame time, a fresh saved state in a temporary folder.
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

inline const std::vector<Configuration::MapType>& AllMaps() {
    static const std::vector<Configuration::MapType> maps{Configuration::MapType::Labyrinth, Configuration::MapType::BigCity,
                                                           Configuration::MapType::DeDust2, Configuration::MapType::Lloydminster,
                                                           Configuration::MapType::Backrooms};
    return maps;
}

class MatchWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `configEdit` may change the configuration document before it loads.
    template <typename Edit = std::nullptr_t>
    explicit MatchWorld(std::uint64_t seed = 1, Edit configEdit = nullptr) {
        spdlog::set_level(spdlog::level::warn);
        _dataDir = std::filesystem::temp_directory_path() / ("arena-match-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(_dataDir);
        arena::OpenPlayerPrefs(_dataDir);
        Orvik::Saves::ResetForTests();
        Orvik::GameStatusHelper::ResetForTests();
        arena::Random().Seed(seed);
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
        Content::AddEngineSystems(*engine);
        Orvik::Saves::EnsureLoaded();
        engine->GetScene().LoadScene(Content::kStartupScene);
        engine->Frame(kFrame);
    }
    ~MatchWorld() {
        engine.reset();
        arena::Resources::Unload("Configuration");
        Configuration::RegisterLoader();
        arena::ClosePlayerPrefs();
        std::filesystem::remove_all(_dataDir);
    }

    // Loads the map and lets the level spawn everybody (its first frame).
    void Load(Configuration::MapType map, Configuration::PlayerType side) {
        HeadlessMatch::Start(map, side);
        engine->Frame(kFrame);
    }
    void BeginRound() { HeadlessMatch::BeginRound(); }
    void Run(double seconds) { engine->RunFrames(static_cast<std::uint64_t>(seconds / kFrame + 0.5), kFrame); }
    void Frames(int n) { engine->RunFrames(static_cast<std::uint64_t>(n), kFrame); }
    Level* CurrentLevel() const { return Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr; }
    arena::Scene& Scene() { return engine->GetScene(); }

    std::unique_ptr<arena::Engine> engine;

private:
    std::filesystem::path _dataDir;
};
