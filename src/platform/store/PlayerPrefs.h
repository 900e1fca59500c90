#pragma once
// The process-wide store game code reads and writes: "<data dir>/prefs.db".
#include <filesystem>

#include "platform/store/KeyValueStore.h"

namespace arena {

// The per-user data folder: $XDG_DATA_HOME/nextbot-arena when XDG_DATA_HOME is
// an absolute path, else $HOME/.local/share/nextbot-arena, else
// "<current folder>/.nextbot-arena". Nothing is created.
std::filesystem::path DefaultDataDirectory();

// The file name of the store inside a data folder.
inline constexpr const char* kPlayerPrefsFileName = "prefs.db";

// Opens (closing any open one) the process-wide store at <dataDir>/prefs.db.
// Call at start-up, before game code first uses PlayerPrefs().
KeyValueStore& OpenPlayerPrefs(const std::filesystem::path& dataDir);

// The process-wide store; opens it in DefaultDataDirectory() on first use
// when OpenPlayerPrefs was never called.
KeyValueStore& PlayerPrefs();

// Closes the process-wide store (tests, shutdown). The next PlayerPrefs()
// opens the default one again.
void ClosePlayerPrefs();

} // namespace arena
