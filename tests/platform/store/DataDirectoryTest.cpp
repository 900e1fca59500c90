/*
 * Checks where player data is stored by default and how the shared preferences object is opened,
 * closed and reopened. The folder depends on two environment variables, so a scope guard sets them
 * for each case and puts the old values back afterwards. The environment and the shared
 * preferences belong to the whole process, which is why each test must undo its changes before
 * another runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "TempDir.h"
#include "platform/store/PlayerPrefs.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once setenv or unsetenv changes the variable.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectory, FollowsXdgThenHomeThenTheCurrentFolder) {
    const fs::path cwd = fs::current_path();
    // A relative XDG path is skipped in favour of HOME, and an empty HOME counts like an unset
    // one, leaving the current folder.
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/nextbot-arena"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/nextbot-arena"},
        {"", "/home/ann", "/home/ann/.local/share/nextbot-arena"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/nextbot-arena"},
        {std::nullopt, "", cwd / ".nextbot-arena"},
        {std::nullopt, std::nullopt, cwd / ".nextbot-arena"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), c.expected)
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

TEST(PlayerPrefs, OpensPrefsDbInTheGivenFolderAndReopensAfterClosing) {
    test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    OpenPlayerPrefs(data).SetInt("Coins", 5);
    EXPECT_EQ(PlayerPrefs().File(), data / "prefs.db");
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
    OpenPlayerPrefs(data); // reopening the same file keeps what was written
    EXPECT_EQ(PlayerPrefs().GetInt("Coins"), 5);
    ClosePlayerPrefs();

    // The variable is redirected into the temporary folder before the next access, because that
    // access opens the default location.
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().string());
    EXPECT_EQ(PlayerPrefs().File(), dir.Path() / "nextbot-arena" / "prefs.db") << "never opened: the default";
    ClosePlayerPrefs();
}

} // namespace
} // namespace arena
