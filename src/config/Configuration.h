#pragma once
// The game's table of tunable data: maps and sides, nextbot pictures and
// sounds, the roster's names and colours, speeds, timings, damage, human skins
// and the two rank ladders. One asset, authored in assets/Configuration.json,
// loaded once under the resource path "Configuration" and read through
// Configuration::Data(). Nothing writes to it at run time but the nextbot
// lineup, which the map holder sets before each level reads it.
//
// The authored data is checked once, when it is loaded (FromJson/LoadFile,
// see ConfigurationJson.cpp for the file layout and the rules); the accessors
// trust it afterwards and never report errors.
//
// Pictures, sounds and surface materials are resource names ("Textures/...",
// "Sounds/...", "Materials/..."); an empty name means "none".
//
// Limitations: read on the main thread only. The accessors do not re-check the
// loaded limits; on an object that never went through Validate (a fresh one, or
// one from Parse alone) GetRandomHumanSkin returns an empty name when there are
// no skins, and roster records past the last colour get a zero colour.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/GamePlayerInfo.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Resources.h"

class Configuration : public arena::Asset {
public:
    // Side of a combatant.
    enum class PlayerType : std::int32_t { None = 0, Human = 1, Nextbot = 2 };
    enum class MapType : std::int32_t { None = 0, Labyrinth = 1, BigCity = 2, DeDust2 = 3, Lloydminster = 4, Backrooms = 5 };
    enum class RankRewardType : std::int32_t { None = 0, Gold = 1, Map = 2, Skin = 3 };

    struct MapInfoPreset {
        std::string Name;                 // title shown in the menu and the loading window
        MapType Type = MapType::None;     // the key
        std::string Preview;              // picture: loading window background
        std::string Thumbnail;            // picture: menu item
    };

    struct PlayerInfoPreset {
        std::string Name;                 // the side's title
        PlayerType Type = PlayerType::None;
        std::string Icon;                 // picture: the side's icon in the menu
    };

    struct NextbotInfoPreset {
        std::string Name;                 // authoring label only
        std::string Preview;              // picture: the nextbot's face
        std::string Sound;                // sound clip the nextbot plays
    };

    struct RankPreset {
        std::string RewardTitle;
        std::string RewardDescription;    // Gold: coins in decimal digits; Map: the map's title
        std::string RankName;             // empty or blank: an intermediate step, not a rank
        std::string RankIcon;             // picture, may be empty
        std::int32_t TargetScore = 0;     // kills at which the milestone is reached, >= 0
        std::string RewardIcon;           // picture
        RankRewardType RewardType = RankRewardType::None;
        std::int32_t RewardId = 0;        // Map reward: 0 DeDust2, 1 Lloydminster, 2 Backrooms
    };

    struct SelectionColorPreset {
        arena::Color On{0, 0, 0, 0};      // selected
        arena::Color Off{0, 0, 0, 0};     // not selected
    };

    // A fresh object: NextbotRespawnTime 5, every other number 0, lists empty.
    Configuration() = default;

    // The loaded asset. Loads it under "Configuration" on the first call, and
    // again if the resource cache has unloaded it since (registering the
    // loader first if nothing is registered). Throws arena::AssetError when
    // the data is broken or the file is missing.
    static Configuration& Data();
    // Registers the loader of "Configuration": reads
    // <assets folder>/Configuration.json. Call at start-up; Data() also
    // registers it when it finds none.
    static void RegisterLoader();

    // Parse + Validate. `fileName` names the source in error messages.
    static std::unique_ptr<Configuration> FromJson(const nlohmann::json& document, const std::string& fileName);
    // Reads and checks a JSON file (comments allowed). Throws arena::AssetError
    // for a missing file, malformed JSON (with line and column) or broken data.
    static std::unique_ptr<Configuration> LoadFile(const std::filesystem::path& path);
    // Reads every field with its type (missing keys, unknown keys, wrong
    // types, bad colours and unknown enumeration names throw), without the
    // game's limits. For tools and tests; the game loads through FromJson.
    static std::unique_ptr<Configuration> Parse(const nlohmann::json& document, const std::string& fileName);
    // Checks the limits the game relies on; throws arena::AssetError naming
    // the first broken field.
    void Validate(const std::string& fileName) const;

    // The map a Map rank reward opens: RewardId 0 DeDust2, 1 Lloydminster,
    // 2 Backrooms, anything else None (Labyrinth and BigCity start open).
    static MapType MapOfReward(std::int32_t rewardId);

    // Seconds the jump ability lasts after a Jump pick-up, > 0.
    float JumpTime() const { return _jumpTime; }
    // Bullets an AI human gets from a weapon pick-up, > 0.
    std::int32_t WeaponBulletsCount() const { return _weaponBulletsCount; }
    // Seconds the local player cannot be damaged after spawning, >= 0.
    float PlayerNonDamageTime() const { return _playerNonDamageTime; }
    arena::Color LeaderboardPlayerColor() const { return _leaderboardPlayerColor; }
    // Picture and sound of each AI nextbot by roster position (>= 25 records):
    // the authored ones, with the player's own nextbots in the places of the
    // authored ones switched off (SetNextbotLineup).
    const std::vector<NextbotInfoPreset>& Nextbots() const { return _nextbots; }
    // The authored records, whatever the lineup.
    const std::vector<NextbotInfoPreset>& BuiltInNextbots() const { return _builtInNextbots; }
    // Replaces the nextbot list that levels read; a list of fewer than 25
    // records is refused (false, the list unchanged).
    bool SetNextbotLineup(std::vector<NextbotInfoPreset> lineup);
    // Navigation speeds in metres per second, > 0.
    float NextbotDefaultSpeed() const { return _nextbotDefaultSpeed; }
    float NextbotFollowSpeed() const { return _nextbotFollowSpeed; }
    float HumanDefaultSpeed() const { return _humanDefaultSpeed; }
    float HumanRunSpeed() const { return _humanRunSpeed; }
    // Base damage of a projectile (five times this on a nextbot), > 0.
    float BulletDamageSize() const { return _bulletDamageSize; }
    // Seconds before a dead AI nextbot comes back, >= 0; 5 on a fresh object.
    float NextbotRespawnTime() const { return _nextbotRespawnTime; }
    // Seconds in one round, > 0.
    std::int32_t RoundTime() const { return _roundTime; }

    // One skin, drawn uniformly with the shared random generator (one draw).
    const std::string& GetRandomHumanSkin() const;
    // Copy of the first record of that type, or an empty record (Type None).
    MapInfoPreset GetMapInfo(MapType mapType) const;
    PlayerInfoPreset GetPlayerInfo(PlayerType playerType) const;
    arena::Color GetPlayerSelectionColor(bool isOn) const;
    arena::Color GetMapSelectionColor(bool isOn) const;
    // A new roster on every call: one new record per name, score 0, names and
    // colours shuffled independently (two shuffles of the shared generator).
    std::vector<std::shared_ptr<GamePlayerInfo>> GetLeaderboardPlayers() const;
    // The Human ladder for Human, the Nextbot ladder for every other side.
    const std::vector<RankPreset>& GetRanksInfo(PlayerType playerType) const;

private:
    float _jumpTime = 0;
    std::int32_t _weaponBulletsCount = 0;
    std::vector<MapInfoPreset> _maps;
    SelectionColorPreset _mapSelectionColors;
    std::vector<PlayerInfoPreset> _players;
    SelectionColorPreset _playerSelectionColors;
    float _playerNonDamageTime = 0;
    std::vector<std::string> _lederboardNames;
    std::vector<arena::Color> _leaderboardColors;
    arena::Color _leaderboardPlayerColor{0, 0, 0, 0};
    std::vector<NextbotInfoPreset> _nextbots;
    float _nextbotDefaultSpeed = 0;
    float _nextbotFollowSpeed = 0;
    float _humanDefaultSpeed = 0;
    float _humanRunSpeed = 0;
    std::vector<std::string> _humanSkins;
    float _bulletDamageSize = 0;
    float _nextbotRespawnTime = 5;
    std::int32_t _roundTime = 0;
    std::vector<RankPreset> _humansRanks;
    std::vector<RankPreset> _nextbotsRanks;
    std::vector<NextbotInfoPreset> _builtInNextbots; // _nextbots as authored

    static arena::Ref<Configuration> _data;
};
