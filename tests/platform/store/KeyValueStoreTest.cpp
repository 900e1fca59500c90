/*
 * Exercises the key-value store through real files in temporary folders: value types, deletion,
 * batches and creation of parent folders. Most tests write in an inner scope, let the store close
 * at its end, and then check a second store on the same file, so the answers come from disk and
 * not from memory. A table of awkward sample values is shared by the reopening test and the
 * child-process test. The batch tests instead open a second store while the first is still open,
 * to see what has been committed so far.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <variant>

#include "TempDir.h"

namespace arena {
namespace {

using test::TempDir;

// The active alternative of the variant decides which setter and getter the helpers use, so the
// type is part of what is tested.
struct Stored {
    std::string key;
    std::variant<int, float, std::string> value;
};

// The keys must stay distinct, since ExpectAll compares the store's count with the table's size.
// Values must also differ from the fallbacks used there (-1 and "default"), or a lost entry could
// pass as found. The text with a NUL inside is given its length 3, because without it the string
// would end after "a".
const std::vector<Stored>& SampleValues() {
    static const std::vector<Stored> values = {
        {"Coins", 0},
        {"Level", INT_MAX},
        {"Location", INT_MIN},
        {"Negative", -42},
        {"CameraSensitivity", 0.3f},
        {"Tiny", -1e-30f},
        {"Largest", FLT_MAX},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"PlayerName", std::string("PLAYER 1234")},
        {"Empty", std::string()},
        {"Digits", std::string("12")}, // must stay a text, not turn into 12
        {"Unicode", std::string("玩家 ☃")},
        {"Nul", std::string("a\0b", 3)},
        {"Long", std::string(10000, 'x')},
        {"", 7},
        {"key with 'quotes\" and ; DROP TABLE kv; --", 8},
        {"键", 9},
    };
    return values;
}

void WriteAll(KeyValueStore& store, const std::vector<Stored>& values) {
    for (const auto& s : values) {
        if (const int* i = std::get_if<int>(&s.value)) store.SetInt(s.key, *i);
        else if (const float* f = std::get_if<float>(&s.value)) store.SetFloat(s.key, *f);
        else store.SetString(s.key, std::get<std::string>(s.value));
    }
}

// An ASSERT leaves only this helper, not the calling test, so a missing key ends the comparison
// and the caller carries on.
void ExpectAll(const KeyValueStore& store, const std::vector<Stored>& values) {
    EXPECT_EQ(store.Count(), values.size());
    for (const auto& s : values) {
        SCOPED_TRACE("key \"" + s.key + "\"");
        ASSERT_TRUE(store.HasKey(s.key));
        if (const int* i = std::get_if<int>(&s.value)) EXPECT_EQ(store.GetInt(s.key, -1), *i);
        else if (const float* f = std::get_if<float>(&s.value)) EXPECT_EQ(store.GetFloat(s.key, -1), *f);
        else EXPECT_EQ(store.GetString(s.key, "default"), std::get<std::string>(s.value));
    }
}

TEST(KeyValueStore, ValuesOfEachTypeSurviveClosingAndReopening) {
    TempDir dir;
    {
        KeyValueStore store(dir / "prefs.db");
        WriteAll(store, SampleValues());
        ExpectAll(store, SampleValues());
    }
    // The store in the scope above has been destroyed by now, so this one has to load everything
    // from the file.
    KeyValueStore reopened(dir / "prefs.db");
    EXPECT_FALSE(reopened.InMemoryOnly());
    ExpectAll(reopened, SampleValues());
}

TEST(KeyValueStore, ValuesWrittenByAChildProcessThatExitsWithoutClosingAreThereAfterwards) {
    TempDir dir;
    // The child gets its own copy of the process, including the TempDir object, and both sides use
    // the same folder on disk.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // No destructor runs: the file is left as a process end leaves it.
        auto* store = new KeyValueStore(dir / "prefs.db");
        WriteAll(*store, SampleValues());
        // _exit skips destructors and exit handlers, so the child neither closes the store nor
        // runs TempDir's destructor nor goes on into other tests. A failed check in the child
        // would not reach the parent's test result, so the outcome travels in the exit status.
        _exit(store->Count() == SampleValues().size() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal fails here too, since WIFEXITED is then false.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    KeyValueStore store(dir / "prefs.db");
    ExpectAll(store, SampleValues());
}

TEST(KeyValueStore, AValueReadWithAnotherTypeFollowsTheDocumentedRules) {
    TempDir dir;
    {
        KeyValueStore store(dir / "prefs.db");
        store.SetInt("int", 7);
        store.SetFloat("float", 2.75f);
        store.SetString("text", "12");
    }
    KeyValueStore store(dir / "prefs.db"); // types as they come back from the file
    // Reading an int as a float is the only conversion made. A float read as an int, or the text
    // "12" read as a number, gives the caller's fallback instead.
    EXPECT_EQ(store.GetFloat("int", -1), 7.0f);
    EXPECT_EQ(store.GetString("int", "def"), "def");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "def"), "def");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetFloat("missing", 0.3f), 0.3f);
    EXPECT_EQ(store.GetString("missing", "PLAYER"), "PLAYER");
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(KeyValueStore, AKeyChangesTypeWhenWrittenWithAnother) {
    TempDir dir;
    {
        KeyValueStore store(dir / "prefs.db");
        store.SetString("k", "text");
        store.SetInt("k", 3);
    }
    KeyValueStore store(dir / "prefs.db");
    // The second write replaces the entry rather than adding one per type, so the count is 1 and
    // the old text is gone.
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.GetInt("k", -1), 3);
    EXPECT_EQ(store.GetString("k", "def"), "def");
}

TEST(KeyValueStore, DeletedKeysStayDeletedAfterReopening) {
    TempDir dir;
    {
        KeyValueStore store(dir / "prefs.db");
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that does not exist must do nothing and leave the other entries alone.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        KeyValueStore store(dir / "prefs.db");
        EXPECT_EQ(store.Count(), 2u);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        // The first reopening proves the single deletion was saved; this clears the rest, and the
        // last store below proves that the clearing was saved as well.
        store.DeleteAll();
        EXPECT_EQ(store.Count(), 0u);
    }
    KeyValueStore store(dir / "prefs.db");
    EXPECT_EQ(store.Count(), 0u);
}

TEST(KeyValueStore, NaNIsRefusedAndTheOldValueKept) {
    TempDir dir;
    {
        KeyValueStore store(dir / "prefs.db");
        store.SetFloat("f", 1.5f);
        // The refused write must leave 1.5 both in memory, checked next, and in the file, checked
        // after reopening.
        store.SetFloat("f", std::nanf(""));
        EXPECT_EQ(store.GetFloat("f"), 1.5f);
    }
    KeyValueStore store(dir / "prefs.db");
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
}

// A second store opened on the same file sees what is committed on disk.
int OnDisk(const std::filesystem::path& file, const char* key) { return KeyValueStore(file).GetInt(key, -1); }

// Each OnDisk call opens its own store on the file, and -1 means the key is not committed yet.
// Reads through the first store see "b" at once, while the file gets it only after the outer batch
// closes.
TEST(KeyValueStore, WritesInsideABatchReachTheFileOnlyWhenTheOutermostBatchEnds) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    KeyValueStore store(file);
    store.SetInt("single", 1);
    EXPECT_EQ(OnDisk(file, "single"), 1) << "a write outside a batch commits at once";
    {
        KeyValueStore::Batch outer(store);
        store.SetInt("a", 1);
        {
            KeyValueStore::Batch inner(store);
            store.SetInt("b", 2);
        }
        EXPECT_EQ(store.GetInt("b"), 2) << "reads see the batch's writes at once";
        EXPECT_EQ(OnDisk(file, "a"), -1);
        EXPECT_EQ(OnDisk(file, "b"), -1) << "the inner batch joined the outer one";
        // Written after the inner batch has ended but while the outer one is open, so it also
        // shows that the inner end did not close the outer batch.
        store.SetInt("c", 3);
    }
    EXPECT_EQ(OnDisk(file, "a"), 1);
    EXPECT_EQ(OnDisk(file, "b"), 2);
    EXPECT_EQ(OnDisk(file, "c"), 3);
}

TEST(KeyValueStore, ABatchEndedByAnExceptionKeepsItsWrites) {
    TempDir dir;
    KeyValueStore store(dir / "prefs.db");
    try {
        // The exception destroys the batch during unwinding, and that must commit rather than roll
        // back: "a" was set before the throw and has to be on disk afterwards.
        KeyValueStore::Batch batch(store);
        store.SetInt("a", 1);
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(OnDisk(dir / "prefs.db", "a"), 1);
    store.SetInt("b", 2); // and the store is out of the transaction again
    EXPECT_EQ(OnDisk(dir / "prefs.db", "b"), 2);
}

TEST(KeyValueStore, ParentFoldersAreCreated) {
    TempDir dir;
    // Neither "a" nor "a/b" exists yet, so the store has to create two levels.
    const auto file = dir.Path() / "a" / "b" / "prefs.db";
    {
        KeyValueStore store(file);
        store.SetInt("x", 1);
        // Without this check, a store that fell back to memory would accept the write above just
        // the same.
        EXPECT_FALSE(store.InMemoryOnly());
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(KeyValueStore(file).GetInt("x"), 1);
}

} // namespace
} // namespace arena
