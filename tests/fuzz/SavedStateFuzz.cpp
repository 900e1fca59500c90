// Fuzz target: the saved-state reader on any store. An input that starts
// with SQLite's header is the store file itself; any other input is a list of
// lines "<i|f|t> <key> <value>" stored as an integer, float or text under the
// key (as an edited store would hold them). The store must open (setting a
// damaged file aside), the values must load as usable ones (a UTF-8 name, a
// finite sensitivity), and a save must read back unchanged; a file the store
// cannot use (it then keeps values in memory) must be left byte for byte.
// Links: arena_save arena_store arena_core arena_base
#include <sqlite3.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"
#include "save/Saves.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        spdlog::set_level(spdlog::level::off);
        std::string pattern = (fs::temp_directory_path() / "arena-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return fs::path(pattern);
    }();
    return folder;
}

void StoreRecords(const fs::path& file, std::string_view text) {
    { arena::KeyValueStore make(file); }
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) abort();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &stmt, nullptr);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() < 3 || line[1] != ' ') continue;
        const std::size_t space = line.find(' ', 2);
        const std::string_view key = line.substr(2, space == std::string_view::npos ? std::string_view::npos : space - 2);
        const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (line[0] == 'i') {
            std::int64_t v = 0;
            std::from_chars(value.data(), value.data() + value.size(), v);
            sqlite3_bind_int64(stmt, 2, v);
        } else if (line[0] == 'f') {
            const std::string copy(value);
            const double v = std::strtod(copy.c_str(), nullptr);
            if (std::isnan(v)) continue; // a REAL cannot hold NaN
            sqlite3_bind_double(stmt, 2, v);
        } else {
            sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

struct Snapshot {
    int ints[11];
    float sensitivity;
    bool sounds, vibro;
    std::string name;
    bool operator==(const Snapshot& o) const {
        return std::memcmp(ints, o.ints, sizeof ints) == 0 && sensitivity == o.sensitivity && sounds == o.sounds &&
               vibro == o.vibro && name == o.name;
    }
};

Snapshot Take() {
    using S = Orvik::Saves;
    return {{S::Level(), S::Location(), S::Coins(), S::PlayerScore(), S::PlayerHumanRank(), S::PlayerNextbotRank(),
             S::PlayerHumanKills(), S::PlayerNextbotKills(), S::PlayerHumanLastReward(), S::PlayerNextbotLastReward(), 0},
            S::CameraSensitivity(), S::Sounds(), S::Vibro(), S::PlayerName()};
}

void Load() {
    Orvik::Saves::ResetForTests();
    Orvik::GameStatusHelper::ResetForTests();
    arena::OpenPlayerPrefs(Folder());
    Orvik::Saves::EnsureLoaded();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
    const fs::path file = Folder() / arena::kPlayerPrefsFileName;
    if (input.rfind(std::string_view("SQLite format 3\0", 16), 0) == 0) std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    else StoreRecords(file, input);

    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string before = bytes();
    Load();
    const Snapshot loaded = Take();
    if (!arena::IsValidUtf8(loaded.name) || !std::isfinite(loaded.sensitivity)) __builtin_trap();
    if (arena::PlayerPrefs().InMemoryOnly()) {
        Orvik::Saves::Save();
        arena::ClosePlayerPrefs();
        if (bytes() != before) __builtin_trap(); // an unusable store is never written over
        Orvik::Saves::ResetForTests();
        return 0;
    }
    Orvik::Saves::Save();
    arena::ClosePlayerPrefs();
    Load();
    if (!(Take() == loaded)) __builtin_trap(); // what was saved reads back
    arena::ClosePlayerPrefs();
    Orvik::Saves::ResetForTests();
    return 0;
}
