// A process killed at a random moment while saving leaves the store holding
// one complete save, never a mix of two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "TempDir.h"
#include "platform/store/KeyValueStore.h"

namespace arena {
namespace {

using test::TempDir;

// The fourteen keys of the saved state, with two value sets that differ in
// every key.
struct SaveSet {
    int ints[10];
    float sensitivity;
    int sounds, vibro; // stored as 1/0
    const char* name;
};
constexpr const char* kIntKeys[10] = {"Level", "Location", "Coins", "PlayerScore", "PlayerHumanKills",
                                      "PlayerNextbotKills", "PlayerHumanLastReward", "PlayerNextbotLastReward",
                                      "PlayerHumanRank", "PlayerNextbotRank"};
constexpr SaveSet kSets[2] = {
    {{1, 2, 100, 3, 4, 5, 6, 7, 8, 9}, 0.3f, 1, 1, "PLAYER 1111"},
    {{11, 12, 2500, 13, 14, 15, 16, 17, 18, 19}, 0.85f, 0, 0, "PLAYER 9998"},
};

void WriteSet(KeyValueStore& store, const SaveSet& s) {
    KeyValueStore::Batch batch(store);
    for (int i = 0; i < 3; ++i) store.SetInt(kIntKeys[i], s.ints[i]);
    store.SetFloat("CameraSensitivity", s.sensitivity);
    store.SetInt("Sounds", s.sounds);
    store.SetInt("Vibro", s.vibro);
    store.SetString("PlayerName", s.name);
    for (int i = 3; i < 10; ++i) store.SetInt(kIntKeys[i], s.ints[i]);
}

// Which set the store holds key by key: 0 or 1, or -1 for a key in neither.
std::vector<int> MatchPerKey(const KeyValueStore& store) {
    std::vector<int> match;
    auto which = [&](auto equal) { return equal(kSets[0]) ? 0 : equal(kSets[1]) ? 1 : -1; };
    for (int i = 0; i < 10; ++i)
        match.push_back(which([&](const SaveSet& s) { return store.GetInt(kIntKeys[i], -1) == s.ints[i]; }));
    match.push_back(which([&](const SaveSet& s) { return store.GetFloat("CameraSensitivity", -1) == s.sensitivity; }));
    match.push_back(which([&](const SaveSet& s) { return store.GetInt("Sounds", -1) == s.sounds; }));
    match.push_back(which([&](const SaveSet& s) { return store.GetInt("Vibro", -1) == s.vibro; }));
    match.push_back(which([&](const SaveSet& s) { return store.GetString("PlayerName") == s.name; }));
    return match;
}

TEST(StoreKill, AProcessKilledWhileSavingLeavesExactlyOneCompleteSave) {
    constexpr int kKills = 300;
    // Long enough that about a third of the children pass a WAL checkpoint
    // (one commit writes one WAL page), so some are killed during one.
    constexpr int kMaxDelayMicroseconds = 8000;

    TempDir dir;
    const auto file = dir / "prefs.db";
    { KeyValueStore store(file); WriteSet(store, kSets[0]); }
    int held = 0; // the set the store holds before each child starts

    // Completed batches of the current child, readable after it is killed.
    auto* completed = static_cast<std::atomic<long>*>(
        mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(completed, MAP_FAILED);

    std::mt19937 gen(20261223);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int outcomes[2] = {0, 0};
    long totalBatches = 0;
    int pastCheckpoint = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int kill = 0; kill < kKills; ++kill) {
        completed->store(0);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            KeyValueStore store(file);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            // Batch k writes the set other than the one held, then alternates.
            for (long k = 0;; ++k) {
                WriteSet(store, kSets[(held + 1 + k) % 2]);
                completed->fetch_add(1);
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(gen)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";

        // Batch n holds set (held + 1 + n) % 2. The last counted batch is
        // committed; the one after it may have committed just before the kill.
        const long n = completed->load();
        totalBatches += n;
        pastCheckpoint += n > KeyValueStore::kCheckpointPages;
        const int lastCounted = n == 0 ? held : (held + n) % 2;
        const int next = (held + 1 + n) % 2;

        KeyValueStore store(file);
        ASSERT_FALSE(store.InMemoryOnly()) << "after kill " << kill;
        ASSERT_TRUE(dir.FilesStartingWith("prefs.db.corrupt-").empty()) << "store set aside after kill " << kill;
        ASSERT_EQ(store.Count(), 14u) << "after kill " << kill;
        const std::vector<int> match = MatchPerKey(store);
        const int first = match[0];
        for (std::size_t k = 0; k < match.size(); ++k)
            ASSERT_EQ(match[k], first) << "key " << k << " disagrees after kill " << kill << " (" << n
                                       << " batches done)";
        ASSERT_TRUE(first == lastCounted || first == next)
            << "after kill " << kill << " with " << n << " batches done the store holds set " << first
            << ", an older save";
        ++outcomes[first];
        held = first;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    munmap(completed, sizeof(std::atomic<long>));

    std::printf("[ kill test ] %d kills in %.2f s, %ld batches completed in all, %d children past a checkpoint, "
                "outcomes: set A %d, set B %d\n",
                kKills, seconds, totalBatches, pastCheckpoint, outcomes[0], outcomes[1]);
    RecordProperty("kills", kKills);
    RecordProperty("batches", static_cast<int>(totalBatches));
    // Kills landed at different points of the alternation.
    EXPECT_GT(outcomes[0], 0);
    EXPECT_GT(outcomes[1], 0);
}

} // namespace
} // namespace arena
