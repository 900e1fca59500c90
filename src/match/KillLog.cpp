/*
 * Keeps the kill events, the start time of the round, the current damage cause and the optional
 * output file in one shared state. Damage code opens a Cause scope, the code that handles the
 * damage can ask ScopedCause for it, and Record stores the event and writes it out if a file is
 * open. Nothing here locks, so calls must not overlap between threads.
 */
#include "match/KillLog.h"

#include <nlohmann/json.hpp>

#include "config/ConfigurationNames.h"
#include "match/IPlayer.h"
#include "platform/core/Engine.h"

namespace {

struct LogState {
    std::vector<KillEvent> events;
    double roundStart = 0;
    bool hasScope = false;
    KillCause scope = KillCause::Unknown;
    std::ofstream file;
};

LogState& State() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static LogState state;
    return state;
}

std::string NameOf(const IPlayer& p) { return p.PlayerInfo() ? p.PlayerInfo()->Name : std::string(); }

} // namespace

std::string_view ToString(KillCause cause) {
    switch (cause) {
    case KillCause::Touch: return "touch";
    case KillCause::Rifle: return "rifle";
    case KillCause::RocketLauncher: return "rocketLauncher";
    case KillCause::SniperRifle: return "sniperRifle";
    case KillCause::GrenadeLauncher: return "grenadeLauncher";
    case KillCause::PropBlast: return "propBlast";
    case KillCause::KillVolume: return "killVolume";
    case KillCause::Unknown: return "unknown";
    }
    return "unknown";
}

KillCause WeaponCause(int slot) {
    switch (slot) {
    case 1: return KillCause::Rifle;
    case 2: return KillCause::RocketLauncher;
    case 3: return KillCause::SniperRifle;
    case 4: return KillCause::GrenadeLauncher;
    default: return KillCause::Unknown;
    }
}

// Saves the outer scope for the destructor to put back. With KillVolume opened inside PropBlast,
// the cause is KillVolume, then PropBlast again, then none.
KillLog::Cause::Cause(KillCause cause) : _previous(State().scope), _hadPrevious(State().hasScope) {
    State().scope = cause;
    State().hasScope = true;
}

KillLog::Cause::~Cause() {
    State().scope = _previous;
    State().hasScope = _hadPrevious;
}

bool KillLog::ScopedCause(KillCause& out) {
    // Leaves `out` untouched when there is no scope, so a caller may preset its own default.
    if (!State().hasScope) return false;
    out = State().scope;
    return true;
}

void KillLog::BeginRound() {
    State().roundStart = arena::Time::GameTime();
}

void KillLog::Record(const IPlayer& victim, const IPlayer* killer, KillCause cause) {
    LogState& s = State();
    KillEvent e;
    e.time = arena::Time::GameTime() - s.roundStart;
    if (killer) {
        e.killer = NameOf(*killer);
        e.killerSide = killer->PlayerType();
    }
    e.victim = NameOf(victim);
    e.victimSide = victim.PlayerType();
    e.cause = cause;
    if (s.file.is_open()) {
        nlohmann::json j;
        j["event"] = "kill";
        // Rounded to hundredths in the file only: 12.3456 is written as 12.35, while the stored
        // event keeps the full value.
        j["time"] = std::round(e.time * 100.0) / 100.0;
        j["killer"] = killer ? nlohmann::json(e.killer) : nlohmann::json(nullptr);
        j["killerSide"] = killer ? nlohmann::json(std::string(ToString(e.killerSide))) : nlohmann::json(nullptr);
        j["victim"] = e.victim;
        j["victimSide"] = std::string(ToString(e.victimSide));
        j["cause"] = std::string(ToString(cause));
        s.file << j.dump() << '\n';
        // Hands each line over at once, so it does not wait in the stream's buffer if the program
        // ends abruptly.
        s.file.flush();
    }
    // Has to come last, because the move empties the strings the JSON above reads.
    s.events.push_back(std::move(e));
}

const std::vector<KillEvent>& KillLog::Events() { return State().events; }

std::array<int, kKillCauseCount> KillLog::CountByCause() {
    std::array<int, kKillCauseCount> counts{};
    // The enum value is the index, so kKillCauseCount must grow with KillCause.
    for (const KillEvent& e : State().events) ++counts[static_cast<std::size_t>(e.cause)];
    return counts;
}

// Drops only the events; the round start, the live scope and the open file stay as they are.
void KillLog::Clear() { State().events.clear(); }

bool KillLog::OpenFile(const std::string& path) {
    // Opening a stream that is already open fails, so the old file is closed first. An existing
    // file at `path` loses its contents.
    CloseFile();
    State().file.open(path, std::ios::out | std::ios::trunc);
    return State().file.is_open();
}

void KillLog::CloseFile() {
    if (State().file.is_open()) State().file.close();
}
