#pragma once
// The player's progress and settings, held in memory for the whole process.
//
// Each value is reached through a static accessor returning a reference, so
// game code reads and changes it directly (`Saves::Coins() += 10;`) and the
// very first access of any value — or of Save() — loads everything from the
// store first. After loading, each accessor costs one predictable branch.
//
// Values reach the store only through Save(), which GameStatusHelper calls
// when the application quits, pauses or loses focus; anything changed after
// the last Save() is lost if the process ends without one of those.
//
// Limitations: main thread only, no locking. The store is arena::PlayerPrefs()
// as it is at load time; opening another store later does not reload.
// A saved value of the wrong type or range reads as its default for the run,
// with one warning naming the key (the next Save() writes the default):
// integers beyond 32 bits or of another type; booleans that are not
// integers (an integer other than 1 reads as false, without a word); a
// sensitivity that is a text or not a finite float (an integer reads as its
// number); a "PlayerName" that is not a text or not UTF-8 (a generated name
// is used, not written until the next Save()).
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace Orvik {

class Saves {
public:
    // Store keys, equal to the value names.
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view LocationKey = "Location";
    static constexpr std::string_view CoinsKey = "Coins";
    static constexpr std::string_view CameraSensitivityKey = "CameraSensitivity";
    static constexpr std::string_view SoundsKey = "Sounds";
    static constexpr std::string_view VibroKey = "Vibro";
    static constexpr std::string_view PlayerNameKey = "PlayerName";
    static constexpr std::string_view PlayerScoreKey = "PlayerScore";
    static constexpr std::string_view PlayerHumanRankKey = "PlayerHumanRank";
    static constexpr std::string_view PlayerNextbotRankKey = "PlayerNextbotRank";
    static constexpr std::string_view PlayerHumanKillsKey = "PlayerHumanKills";
    static constexpr std::string_view PlayerNextbotKillsKey = "PlayerNextbotKills";
    static constexpr std::string_view PlayerHumanLastRewardKey = "PlayerHumanLastReward";
    static constexpr std::string_view PlayerNextbotLastRewardKey = "PlayerNextbotLastReward";

    // Defaults taken when a key is absent from the store.
    static constexpr float DefaultCameraSensitivity = 0.3f; // look sensitivity, > 0
    // Generated names are "PLAYER n" with n drawn from [1111, 9999).
    static constexpr int PlayerNumberMin = 1111;
    static constexpr int PlayerNumberEnd = 9999;

    // Levels completed through the level-complete window.
    static int& Level() { return Loaded().level; }
    // Index of the next level template; wraps to 0.
    static int& Location() { return Loaded().location; }
    static int& Coins() { return Loaded().coins; }
    // Look sensitivity, > 0.
    static float& CameraSensitivity() { return Loaded().cameraSensitivity; }
    static bool& Sounds() { return Loaded().sounds; }
    // Haptic feedback on or off.
    static bool& Vibro() { return Loaded().vibro; }
    static std::string& PlayerName() { return Loaded().playerName; }
    // Kills made by the local player on either side.
    static int& PlayerScore() { return Loaded().playerScore; }
    // Index of the current rank on each ladder, as last shown by the menu.
    static int& PlayerHumanRank() { return Loaded().playerHumanRank; }
    static int& PlayerNextbotRank() { return Loaded().playerNextbotRank; }
    // Kills while playing each side; each ladder's score.
    static int& PlayerHumanKills() { return Loaded().playerHumanKills; }
    static int& PlayerNextbotKills() { return Loaded().playerNextbotKills; }
    // Index of the last rank on each ladder whose reward was granted.
    static int& PlayerHumanLastReward() { return Loaded().playerHumanLastReward; }
    static int& PlayerNextbotLastReward() { return Loaded().playerNextbotLastReward; }

    // Writes all fourteen values to the store in one transaction.
    static void Save();
    // Raised inside every Save(), within its transaction: other keeping of the
    // same moment (the analytics playtime counter) joins the same commit.
    static arena::Event<>& OnSave() {
        static arena::Event<> event;
        return event;
    }

    // Loads on the first call, then does nothing. Every accessor and Save()
    // call it; start-up may call it to load at a moment of its choosing.
    static void EnsureLoaded() {
        if (!_loaded) [[unlikely]]
            LoadFromStore();
    }
    static bool IsLoaded() { return _loaded; }

    // Forgets the loaded values, as if the process had restarted.
    static void ResetForTests();

private:
    struct Values {
        int level = 0;
        int location = 0;
        int coins = 0;
        float cameraSensitivity = DefaultCameraSensitivity;
        bool sounds = true;
        bool vibro = true;
        std::string playerName;
        int playerScore = 0;
        int playerHumanRank = 0;
        int playerNextbotRank = 0;
        int playerHumanKills = 0;
        int playerNextbotKills = 0;
        int playerHumanLastReward = 0;
        int playerNextbotLastReward = 0;
    };

    static Values& Loaded() {
        EnsureLoaded();
        return _values;
    }
    static void LoadFromStore();

    static Values _values;
    static bool _loaded;
};

inline Saves::Values Saves::_values{};
inline bool Saves::_loaded = false;

} // namespace Orvik
