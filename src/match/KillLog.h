#pragma once
// Every kill of the match as one event: when in the round, who killed whom,
// their sides and what did it. The events are kept for the match summary and,
// when a file is opened, written to it as one JSON object per line.
//
// The cause comes from whoever deals the damage: a nextbot's touch, the gun
// in the killer's hands, or a scope set by the damage that names no attacker
// (a blown-up prop, a kill volume) around its GetDamage call.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"

class IPlayer;

enum class KillCause : std::int32_t {
    Touch = 0,
    Rifle,
    RocketLauncher,
    SniperRifle,
    GrenadeLauncher,
    PropBlast,
    KillVolume,
    Unknown,
};
inline constexpr int kKillCauseCount = 8;

// "touch", "rifle", "rocketLauncher", "sniperRifle", "grenadeLauncher", "propBlast", "killVolume", "unknown".
std::string_view ToString(KillCause cause);
// The cause of a shot from the gun of weapon slot `slot` (1 rifle .. 4 grenade launcher); Unknown otherwise.
KillCause WeaponCause(int slot);

struct KillEvent {
    double time = 0;      // seconds since the round timer started (negative during the countdown)
    std::string killer;   // empty: nobody is credited
    std::string victim;
    Configuration::PlayerType killerSide = Configuration::PlayerType::None;
    Configuration::PlayerType victimSide = Configuration::PlayerType::None;
    KillCause cause = KillCause::Unknown;
};

class KillLog {
public:
    // Damage dealt while one of these lives comes from `cause` (nested: the innermost wins).
    class Cause {
    public:
        explicit Cause(KillCause cause);
        ~Cause();
        Cause(const Cause&) = delete;
        Cause& operator=(const Cause&) = delete;

    private:
        KillCause _previous;
        bool _hadPrevious;
    };
    // The cause set by the innermost live scope; false when there is none.
    static bool ScopedCause(KillCause& out);

    // The round timer starts: event times count from now.
    static void BeginRound();
    static void Record(const IPlayer& victim, const IPlayer* killer, KillCause cause);
    static const std::vector<KillEvent>& Events();
    static std::array<int, kKillCauseCount> CountByCause();
    // A new level: its kills start from none.
    static void Clear();

    // Writes every following event to `path` as a JSON line; false (and no
    // file) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};
