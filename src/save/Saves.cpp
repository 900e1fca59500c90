#include "save/Saves.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/base/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"

namespace Orvik {

namespace {

constexpr int kTrue = 1;
constexpr int kFalse = 0;

using Kind = arena::KeyValueStore::Kind;

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Integer: return "an integer";
    case Kind::Float: return "a fractional number";
    case Kind::Text: return "a text";
    case Kind::Missing: break;
    }
    return "nothing";
}

// One line for a saved value that cannot be used: the run uses `fallback`
// instead, and the next save writes that.
template <typename T>
void Unusable(std::string_view key, const std::string& why, const T& fallback) {
    arena::Log::Warn("saved value \"{}\" {}; {} is used instead", key, why, fallback);
}

// A 32-bit integer value: absent reads as its default without a word; any
// other type, or an integer beyond 32 bits, reads as its default with a line.
int ReadInt(const arena::KeyValueStore& store, std::string_view key, int fallback) {
    const Kind kind = store.KindOf(key);
    if (kind == Kind::Missing) return fallback;
    if (kind != Kind::Integer) {
        Unusable(key, std::string("is ") + KindName(kind) + ", not an integer", fallback);
        return fallback;
    }
    const std::int64_t value = store.GetInt64(key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Unusable(key, "holds " + std::to_string(value) + ", beyond the 32-bit range", fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

// A boolean: true only when its stored integer equals 1; a value that is
// not an integer reads as the default (true) with a line.
bool ReadBool(const arena::KeyValueStore& store, std::string_view key) {
    const Kind kind = store.KindOf(key);
    if (kind == Kind::Missing) return true;
    if (kind != Kind::Integer) {
        Unusable(key, std::string("is ") + KindName(kind) + ", not an integer", "true");
        return true;
    }
    return store.GetInt64(key) == kTrue;
}

// The look sensitivity: a float (an integer reads as its number); a text or
// a value that is not a finite float reads as the default with a line.
float ReadSensitivity(const arena::KeyValueStore& store, std::string_view key, float fallback) {
    const Kind kind = store.KindOf(key);
    if (kind == Kind::Missing) return fallback;
    if (kind == Kind::Text) {
        Unusable(key, "is a text, not a number", fallback);
        return fallback;
    }
    const float value = store.GetFloat(key, fallback);
    if (!std::isfinite(value)) {
        Unusable(key, "is not a finite number", fallback);
        return fallback;
    }
    return value;
}

// Drawn from the profile's own stream: a made-up name never shifts the match's draws.
std::string GeneratedName() { return "PLAYER " + std::to_string(arena::Random(arena::RandomStream::Profile).Range(Saves::PlayerNumberMin, Saves::PlayerNumberEnd)); }

} // namespace

void Saves::LoadFromStore() {
    arena::KeyValueStore& store = arena::PlayerPrefs();
    Values v;
    v.level = ReadInt(store, LevelKey, 0);
    v.location = ReadInt(store, LocationKey, 0);
    v.coins = ReadInt(store, CoinsKey, 0);
    v.cameraSensitivity = ReadSensitivity(store, CameraSensitivityKey, DefaultCameraSensitivity);
    v.sounds = ReadBool(store, SoundsKey);
    v.vibro = ReadBool(store, VibroKey);
    v.playerScore = ReadInt(store, PlayerScoreKey, 0);
    v.playerHumanKills = ReadInt(store, PlayerHumanKillsKey, 0);
    v.playerNextbotKills = ReadInt(store, PlayerNextbotKillsKey, 0);
    v.playerHumanLastReward = ReadInt(store, PlayerHumanLastRewardKey, 0);
    v.playerNextbotLastReward = ReadInt(store, PlayerNextbotLastRewardKey, 0);
    v.playerHumanRank = ReadInt(store, PlayerHumanRankKey, 0);
    v.playerNextbotRank = ReadInt(store, PlayerNextbotRankKey, 0);

    if (!store.HasKey(PlayerNameKey)) {
        const std::string name = GeneratedName();
        store.SetString(PlayerNameKey, name);
        arena::Log::Info("generated player name {}", name);
    }
    // A name that is no text, or not UTF-8 (it could not be shown or written
    // to JSON), is replaced for the run by a generated one.
    const Kind nameKind = store.KindOf(PlayerNameKey);
    v.playerName = store.GetString(PlayerNameKey);
    if (nameKind != Kind::Text || !arena::IsValidUtf8(v.playerName)) {
        v.playerName = GeneratedName();
        std::string why = "is " + std::string(KindName(nameKind)) + ", not a text";
        if (nameKind == Kind::Text) {
            why = '"';
            why.append(arena::PrintableText(store.GetString(PlayerNameKey))).append("\" is not UTF-8 text");
        }
        Unusable(PlayerNameKey, why, v.playerName);
    }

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
    OnSave().Raise();
}

// Leaves the store alone: unsaved changes are dropped, and the next access reads the stored values
// again.
void Saves::ResetForTests() {
    _values = Values{};
    _loaded = false;
}

} // namespace Orvik
