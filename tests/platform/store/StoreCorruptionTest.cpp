/*
 * Feeds the store files it cannot use and checks that it moves them aside under a new name, with
 * their bytes unchanged, and then starts fresh at the original path. A parameterised test runs the
 * same steps over several kinds of bad file, each made by a function held in its case. The
 * separate tests cover repeated failures, the choice of free names, companion files, the logged
 * warning, a folder in the file's place, and a location where no file can be created. The bad
 * content must be written before the store is constructed, since the constructor does the
 * detecting and moving.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <functional>
#include <random>
#include <sstream>

#include "TempDir.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SetAside.h"

namespace arena {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A fixed seed gives the same bytes on every run, so a failure can be repeated. Different seeds
// give contents that can be told apart after a move.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    return bytes;
}

// Goes through SQLite directly, so the result is a valid database that merely has the wrong layout
// for the store. The ASSERT macros return from the function, which is why it must return void.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store file with enough keys to span many pages, cut in half.
void MakeTruncatedStore(const fs::path& file) {
    {
        KeyValueStore store(file);
        KeyValueStore::Batch batch(store);
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class StoreCorruption : public testing::TestWithParam<CorruptCase> {};

TEST_P(StoreCorruption, ABadFileIsSetAsideWithItsBytesAndAFreshStoreWorks) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    GetParam().make(file);
    // The bytes are read before any store opens the file, as they are the reference for the copy
    // set aside.
    const std::string original = ReadBytes(file);
    // SQLite treats a zero-length file as a new, empty database, so an empty file would not test
    // corruption at all.
    ASSERT_FALSE(original.empty());
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.InMemoryOnly());
        // Nothing is salvaged from the bad file: even the halved store, which held 2000 keys,
        // comes back with none.
        EXPECT_EQ(store.Count(), 0u);
        store.SetInt("Coins", 12);
    }
    const auto aside = dir.FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins"), 12);
    // Still one file after a second opening, so the store does not reject what it wrote itself.
    EXPECT_EQ(dir.FilesStartingWith("prefs.db.corrupt-").size(), 1u) << "the fresh store is healthy";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreCorruption,
    testing::Values(
        CorruptCase{"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
        CorruptCase{"ShortRandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(37, 2)); }},
        CorruptCase{"TruncatedStore", MakeTruncatedStore},
        CorruptCase{"OtherTables",
                    [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE scores (a, b); INSERT INTO scores VALUES (1, 2)"); }},
        CorruptCase{"KvWithOtherColumns",
                    [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE kv (key TEXT PRIMARY KEY, data BLOB) STRICT"); }},
        CorruptCase{"KvWithoutStrictTypes",
                    [](const fs::path& f) {
                        // The column names could pass, but the table lacks the STRICT keyword, and
                        // that alone must be enough for it to be set aside.
                        MakeDatabase(f, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) WITHOUT ROWID");
                    }}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// Both failures happen in quick succession on the same path, which is when two names would be most
// likely to clash.
TEST(StoreCorruptionHandling, ASecondBadFileNeverOverwritesTheFirstSetAside) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    const std::string first = RandomBytes(5000, 10), second = RandomBytes(6000, 11);
    WriteBytes(file, first);
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next line overwrites it.
    KeyValueStore(file).SetInt("a", 1);
    WriteBytes(file, second);
    KeyValueStore(file).SetInt("a", 2);

    const auto aside = dir.FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Which name belongs to which failure is not assumed, so both lists are sorted and compared as
    // sets of contents.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

// Rounds 0 and 2 occupy the returned name itself, while rounds 1 and 3 occupy only its "-shm"
// companion. In round 2 the name from round 1 is still free, but it must be passed over because
// its companion is taken.
TEST(StoreCorruptionHandling, AFreeNameAvoidsTakenNamesAndTakenCompanionNames) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    std::vector<fs::path> taken;
    for (int i = 0; i < 4; ++i) {
        const fs::path name = FreeSetAsideName(file);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << name;
        for (const auto& t : taken) EXPECT_NE(name, t);
        EXPECT_FALSE(fs::exists(name));
        for (std::string_view s : kStoreCompanionSuffixes) EXPECT_FALSE(fs::exists(name.string() + std::string(s)));
        taken.push_back(name);
        // Alternately take the name itself or only one of its companions.
        WriteBytes(i % 2 ? fs::path(name.string() + "-shm") : name, "x");
    }
}

// The companions have to keep their suffixes behind the new name, so that the set stays together.
// If they stayed behind, SQLite could take an old journal as belonging to the fresh database.
TEST(StoreCorruptionHandling, CompanionFilesMoveAsideWithTheBadFile) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    WriteBytes(file, RandomBytes(4096, 3));
    const std::string wal = RandomBytes(3000, 4), journal = RandomBytes(512, 5);
    WriteBytes(dir / "prefs.db-wal", wal);
    WriteBytes(dir / "prefs.db-journal", journal);
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
    }
    const auto aside = dir.FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u); // the file, -journal, -wal
    // This relies on the first entry being the main file, whose name is the beginning of the other
    // two.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), wal);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-journal"), journal);
    EXPECT_FALSE(fs::exists(dir / "prefs.db-journal"));
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

TEST(StoreCorruptionHandling, TheWarningNamesTheBadFileAndWhereItWent) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    WriteBytes(file, RandomBytes(4096, 6));

    std::ostringstream log;
    // The default logger belongs to the whole process, so it is kept here and put back after the
    // store has been opened.
    auto previous = spdlog::default_logger();
    auto capture = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
    spdlog::set_default_logger(capture);
    { KeyValueStore store(file); }
    // Restored before the first ASSERT, which could leave the test early and keep the default
    // logger writing to a stream that no longer exists.
    spdlog::set_default_logger(previous);

    const auto aside = dir.FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string text = log.str();
    EXPECT_NE(text.find("[warning]"), std::string::npos) << text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find(aside[0].string()), std::string::npos) << text;
}

TEST(StoreCorruptionHandling, AFolderInPlaceOfTheFileIsSetAside) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    // A folder cannot be opened as a database, and it is not empty, so its content has to survive
    // the move as well.
    fs::create_directory(file);
    WriteBytes(file / "inside", "kept");
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.InMemoryOnly());
        store.SetInt("a", 1);
    }
    const auto aside = dir.FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

TEST(StoreCorruptionHandling, AnUnusableFolderLeavesAWorkingStoreInMemory) {
    TempDir dir;
    WriteBytes(dir / "notafolder", "file");
    // The parent in this path is a regular file, so neither a folder nor a database can be created
    // below it, and the store has to fall back to memory.
    KeyValueStore store(dir.Path() / "notafolder" / "prefs.db");
    EXPECT_TRUE(store.InMemoryOnly());
    {
        // Batches must work without a file too, so callers need no separate path for the fallback.
        KeyValueStore::Batch batch(store);
        store.SetInt("a", 3);
        store.SetString("b", "x");
    }
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_EQ(store.GetString("b"), "x");
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    // The file that blocked the path is not the store's own, so it must be neither moved nor
    // changed.
    EXPECT_EQ(ReadBytes(dir / "notafolder"), "file");
}

} // namespace
} // namespace arena
