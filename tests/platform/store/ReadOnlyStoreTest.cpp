// A good store on a file system that cannot be written (mounted read-only
// in a private mount namespace of a child process) is read, never moved
// aside. Skipped where the machine allows no private mounts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TempDir.h"
#include "platform/store/KeyValueStore.h"

namespace arena {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int kNoMounts = 77;

// A mount namespace of our own, as root or as a user namespace's root.
bool PrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `body` in a child with `dir` as a fresh tmpfs; `readOnly()` remounts it
// read-only. The child's exit code: 0 passed, kNoMounts skipped, else the
// number of the failed check.
template <typename Body>
int InChild(const fs::path& dir, Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!PrivateMounts() || mount("none", dir.c_str(), "tmpfs", 0, nullptr) != 0) _exit(kNoMounts);
        auto readOnly = [&] { return mount("none", dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; };
        _exit(body(readOnly));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool NothingSetAside(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
}

TEST(ReadOnlyStore, IsReadAndKeptWhenTheFileSystemCannotBeWritten) {
    TempDir dir;
    const int result = InChild(dir.Path(), [&](auto readOnly) {
        const fs::path file = dir / "prefs.db";
        {
            KeyValueStore store(file);
            store.SetInt("Coins", 120);
            store.SetString("PlayerName", "PLAYER 4321");
        }
        if (!readOnly()) return kNoMounts;
        KeyValueStore store(file);
        if (store.GetInt("Coins") != 120) return 1;
        if (store.GetString("PlayerName") != "PLAYER 4321") return 2;
        if (!store.InMemoryOnly()) return 3;
        if (!NothingSetAside(dir.Path())) return 4;
        store.SetInt("Coins", 130); // kept for the run
        if (store.GetInt("Coins") != 130) return 5;
        return 0;
    });
    if (result == kNoMounts) GTEST_SKIP() << "no private read-only mount on this machine";
    EXPECT_EQ(result, 0) << "failed check " << result;
}

TEST(ReadOnlyStore, CommitsLeftInTheWalOfAKilledRunAreReadToo) {
    TempDir dir;
    const int result = InChild(dir.Path(), [&](auto readOnly) {
        const fs::path file = dir / "prefs.db";
        {
            KeyValueStore store(file);
            store.SetInt("Coins", 1);
        }
        const pid_t writer = fork();
        if (writer == 0) {
            auto* store = new KeyValueStore(file); // never closed: the -wal keeps the commit
            store->SetInt("Coins", 2);
            _exit(0);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        if (!fs::exists(fs::path(file.string() + "-wal"))) return 6;
        if (!readOnly()) return kNoMounts;
        KeyValueStore store(file);
        if (store.GetInt("Coins") != 2) return 1;
        if (!NothingSetAside(dir.Path())) return 4;
        return 0;
    });
    if (result == kNoMounts) GTEST_SKIP() << "no private read-only mount on this machine";
    EXPECT_EQ(result, 0) << "failed check " << result;
}

} // namespace
} // namespace arena
