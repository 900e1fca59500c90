#pragma once
// Moving an unusable store file out of the way without losing its bytes.
#include <filesystem>
#include <string_view>

namespace arena {

// SQLite's companion files of a database: "-wal", "-shm", "-journal".
inline constexpr std::string_view kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Picks a name "<file>.corrupt-YYYYMMDDTHHMMSSZ" (UTC now), or that name with
// "-2", "-3" ... appended, such that neither it nor any of its companion names
// exists yet. Empty when no free name is found (after 9999 tries).
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file);

// Renames `file` and each companion that exists to a free set-aside name
// (companions keep their suffix, so the set-aside copy opens as a database
// again). A companion that cannot be renamed is deleted, so it can never be
// replayed into the fresh store made in its place. Logs one warning naming
// both paths and `reason`. Returns the new path of `file`, or empty when
// `file` itself could not be moved (then nothing else was touched).
std::filesystem::path SetAsideStoreFile(const std::filesystem::path& file, std::string_view reason);

} // namespace arena
