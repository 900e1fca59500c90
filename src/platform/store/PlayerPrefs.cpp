/*
 * Holds at most one open store for the whole process in a single static pointer, opened on demand
 * or for a given folder. Opening another or closing destroys the current one, so references
 * returned earlier must not be used after that.
 */
#include "platform/store/PlayerPrefs.h"

#include <cstdlib>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace arena {

namespace {

// A function-local static is built on first use and destroyed at normal exit, which closes a store
// that is still open.
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// Treats a variable set to the empty string like an unset one.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

} // namespace

fs::path DefaultDataDirectory() {
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "nextbot-arena";
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "nextbot-arena";
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return (ec ? fs::path(".") : cwd) / ".nextbot-arena";
}

KeyValueStore& OpenPlayerPrefs(const fs::path& dataDir) {
    auto& store = Current();
    store.reset(); // close the old file before opening, in case it is the same one
    store = std::make_unique<KeyValueStore>(dataDir / kPlayerPrefsFileName);
    return *store;
}

KeyValueStore& PlayerPrefs() {
    auto& store = Current();
    if (!store) return OpenPlayerPrefs(DefaultDataDirectory());
    return *store;
}

void ClosePlayerPrefs() { Current().reset(); }

} // namespace arena
