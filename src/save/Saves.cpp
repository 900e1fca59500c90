#include "save/Saves.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"

namespace Orvik {

namespace {
constexpr int kTrue = 1;
constexpr int kFalse = 0;
} // namespace

void Saves::LoadFromStore() {
    arena::KeyValueStore& store = arena::PlayerPrefs();
    Values v;
    v.level = store.GetInt(LevelKey, 0);
    v.location = store.GetInt(LocationKey, 0);
    v.coins = store.GetInt(CoinsKey, 0);
    v.cameraSensitivity = store.GetFloat(CameraSensitivityKey, DefaultCameraSensitivity);
    v.sounds = store.GetInt(SoundsKey, kTrue) == kTrue;
    v.vibro = store.GetInt(VibroKey, kTrue) == kTrue;
    v.playerScore = store.GetInt(PlayerScoreKey, 0);
    v.playerHumanKills = store.GetInt(PlayerHumanKillsKey, 0);
    v.playerNextbotKills = store.GetInt(PlayerNextbotKillsKey, 0);
    v.playerHumanLastReward = store.GetInt(PlayerHumanLastRewardKey, 0);
    v.playerNextbotLastReward = store.GetInt(PlayerNextbotLastRewardKey, 0);
    v.playerHumanRank = store.GetInt(PlayerHumanRankKey, 0);
    v.playerNextbotRank = store.GetInt(PlayerNextbotRankKey, 0);

    if (!store.HasKey(PlayerNameKey)) {
        const int n = arena::Random(arena::RandomStream::Profile).Range(PlayerNumberMin, PlayerNumberEnd);
        const std::string name = "PLAYER " + std::to_string(n);
        store.SetString(PlayerNameKey, name);
        arena::Log::Info("generated player name {}", name);
    }
    v.playerName = store.GetString(PlayerNameKey);

    _values = std::move(v);
    // Marked loaded before the helper is made, so anything it touches sees
    // the loaded values instead of loading again.
    _loaded = true;
    arena::Log::Info("loaded saved state from {}: player {}, level {}, coins {}, kills {}/{}",
                     store.File().string(), _values.playerName, _values.level, _values.coins,
                     _values.playerHumanKills, _values.playerNextbotKills);
    GameStatusHelper::Create();
}

void Saves::Save() {
    EnsureLoaded();
    const Values& v = _values;
    arena::KeyValueStore& store = arena::PlayerPrefs();
    arena::KeyValueStore::Batch batch(store);
    store.SetInt(LevelKey, v.level);
    store.SetInt(LocationKey, v.location);
    store.SetInt(CoinsKey, v.coins);
    store.SetFloat(CameraSensitivityKey, v.cameraSensitivity);
    store.SetInt(SoundsKey, v.sounds ? kTrue : kFalse);
    store.SetInt(VibroKey, v.vibro ? kTrue : kFalse);
    store.SetString(PlayerNameKey, v.playerName);
    store.SetInt(PlayerScoreKey, v.playerScore);
    store.SetInt(PlayerHumanKillsKey, v.playerHumanKills);
    store.SetInt(PlayerNextbotKillsKey, v.playerNextbotKills);
    store.SetInt(PlayerHumanLastRewardKey, v.playerHumanLastReward);
    store.SetInt(PlayerNextbotLastRewardKey, v.playerNextbotLastReward);
    store.SetInt(PlayerHumanRankKey, v.playerHumanRank);
    store.SetInt(PlayerNextbotRankKey, v.playerNextbotRank);
}

void Saves::ResetForTests() {
    _values = Values{};
    _loaded = false;
}

} // namespace Orvik
