// Cost of the persistent store: one full save (fourteen keys in one batch)
// under each durability, the same writes without a batch, a read, an open.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerPrefs.h"
#include "save/Saves.h"

namespace {

namespace fs = std::filesystem;
using arena::KeyValueStore;

// Under the system temp folder (on this machine a real ext4 disk, so fsync costs).
struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "arena-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so it needs a writable buffer, and it
        // creates a new folder on each call.
        path = mkdtemp(pattern.data());
    }
    // Benchmarks declare the folder before the store, so the store is destroyed first and its
    // files are closed when they are deleted.
    ~BenchDir() { fs::remove_all(path); }
    fs::path path;
};

// Some values follow i and others stay the same, so a repeated save mixes changed and unchanged
// keys. With i = 9, Location is 9 & 7 = 1.
void WriteFourteen(KeyValueStore& s, int i) {
    s.SetInt("Level", i);
    s.SetInt("Location", i & 7);
    s.SetInt("Coins", i * 10);
    s.SetFloat("CameraSensitivity", 0.3f + (i & 1));
    s.SetInt("Sounds", i & 1);
    s.SetInt("Vibro", 1);
    s.SetString("PlayerName", "PLAYER 1234");
    s.SetInt("PlayerScore", i);
    s.SetInt("PlayerHumanKills", i);
    s.SetInt("PlayerNextbotKills", i);
    s.SetInt("PlayerHumanLastReward", 2);
    s.SetInt("PlayerNextbotLastReward", 3);
    s.SetInt("PlayerHumanRank", 4);
    s.SetInt("PlayerNextbotRank", 5);
}

void BM_SaveBatch(benchmark::State& state) {
    BenchDir dir;
    const auto durability = state.range(0) ? KeyValueStore::Durability::Full : KeyValueStore::Durability::Normal;
    KeyValueStore store(dir.path / "prefs.db", durability);
    int i = 0;
    for (auto _ : state) {
        // Lives for one iteration, so ending the batch is part of the measured time.
        KeyValueStore::Batch batch(store);
        WriteFourteen(store, ++i);
    }
    state.SetLabel(state.range(0) ? "WAL synchronous=FULL" : "WAL synchronous=NORMAL");
}
BENCHMARK(BM_SaveBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FourteenWritesWithoutBatch(benchmark::State& state) {
    BenchDir dir;
    const auto durability = state.range(0) ? KeyValueStore::Durability::Full : KeyValueStore::Durability::Normal;
    KeyValueStore store(dir.path / "prefs.db", durability);
    int i = 0;
    // Same keys and values as BM_SaveBatch, so the difference between the two is what batching
    // saves.
    for (auto _ : state) WriteFourteen(store, ++i);
    state.SetLabel(state.range(0) ? "WAL synchronous=FULL" : "WAL synchronous=NORMAL");
}
BENCHMARK(BM_FourteenWritesWithoutBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SavesSave(benchmark::State& state) {
    BenchDir dir;
    arena::OpenPlayerPrefs(dir.path);
    // Saves keeps state for the whole process. Resetting it after the new store is open makes
    // EnsureLoaded start from this empty folder rather than from values left in memory.
    Orvik::Saves::ResetForTests();
    Orvik::Saves::EnsureLoaded();
    for (auto _ : state) {
        ++Orvik::Saves::Coins();
        Orvik::Saves::Save();
    }
    // Closed before dir goes out of scope and deletes the files beneath it.
    arena::ClosePlayerPrefs();
    Orvik::Saves::ResetForTests();
}
BENCHMARK(BM_SavesSave)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    KeyValueStore store(dir.path / "prefs.db");
    {
        KeyValueStore::Batch batch(store);
        // Fills the store to 114 keys, so the read has to find its key among others.
        for (int i = 0; i < 100; ++i) store.SetInt("Map_" + std::to_string(i) + "_Opened", i);
        WriteFourteen(store, 1);
    }
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("PlayerHumanKills"));
}
BENCHMARK(BM_GetInt);

void BM_OpenExistingStore(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner scope closes this store, so the loop opens one that is complete on disk.
        KeyValueStore store(dir.path / "prefs.db");
        KeyValueStore::Batch batch(store);
        WriteFourteen(store, 1);
    }
    for (auto _ : state) {
        // Destroyed at the end of each iteration, so the time covers closing as well as opening.
        KeyValueStore store(dir.path / "prefs.db");
        benchmark::DoNotOptimize(store.Count());
    }
}
BENCHMARK(BM_OpenExistingStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
