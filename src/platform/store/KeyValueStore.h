#pragma once
// The persistent key-value store: integers, floats and texts kept under text
// keys in one SQLite database file (one table, each value stored with its own
// type).
//
// Reads come from an in-memory copy loaded when the store opens; every write
// updates that copy and goes to the database at once. Outside a Batch each
// write is its own transaction; inside a Batch all writes up to the end of the
// outermost Batch are one transaction, so a process killed mid-batch leaves
// either all of the batch or none of it on disk.
//
// Opening never fails. A file that SQLite finds damaged (not a database,
// failing its quick check) or that has a different schema, or a folder in
// place of the file, is moved aside to "<file>.corrupt-<UTC time>[-n]"
// (together with its -wal/-shm/-journal companions, never overwriting
// anything), a warning names both paths, and a fresh store is made in its
// place. A file that only cannot be opened for writing or locked (a
// read-only file system, another process) is never moved: its values are
// read if it can be read at all, and changes are kept in memory only for
// this run, with one error line. If neither works the store starts empty in
// memory.
//
// Reading a value with another type than it was written with:
//   GetInt    of a float or text            -> the default (no silent truncation)
//   GetInt    of an integer outside int     -> the default
//   GetFloat  of an integer                 -> the integer converted to float
//   GetFloat  of a float beyond float range -> infinity of its sign
//   GetFloat  of a text                     -> the default
//   GetString of an integer or float        -> the default
//
// Limitations: main thread only (no locking). Floats are stored as SQLite
// REALs, so a float reads back bit-exact but NaN cannot be stored (SetFloat
// refuses it with a warning). A write that fails on disk (disk full, I/O
// error) is logged and kept in memory only. Keys are never interpreted: any
// text, compared byte for byte. Two processes may open the same file, but each
// sees the other's writes only after reopening. The "never overwrite" check
// when moving a file aside is not atomic against another process doing the
// same at the same moment.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace arena {

class KeyValueStore {
public:
    // How each commit reaches the disk. Both keep the file consistent when
    // the process is killed at any moment; they differ on power loss. The
    // game uses Normal: a full 14-key save measured 46 us with Normal and
    // 197 us with Full on the development machine's ext4 disk (bench_store),
    // and phone flash makes the fsync of Full far dearer.
    enum class Durability {
        // WAL journal, synchronous=NORMAL: no fsync per commit; after a power
        // cut the last few commits may be missing, never half-applied.
        Normal,
        // WAL journal, synchronous=FULL: every commit is fsynced before it
        // returns; costs one fsync (milliseconds on slow flash) per commit.
        Full,
    };

    // WAL pages (4 KiB each; one small commit writes one) after which the WAL
    // is copied back into the database file. 1 to 1000; lower keeps the WAL
    // small at the cost of more frequent copies (each one fsyncs).
    static constexpr int kCheckpointPages = 100;
    // Size the WAL file is cut back to after a checkpoint, bytes; >= 0.
    static constexpr int kWalSizeLimitBytes = 64 * 1024;

    // Every write between construction and destruction of the outermost
    // Batch is one transaction, committed when it ends (also when it ends by
    // an exception). Nested batches join the outer one.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& _store;
    };

    // Opens or creates `file` (and its parent folders).
    explicit KeyValueStore(std::filesystem::path file, Durability durability = Durability::Normal);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The type a value was written with.
    enum class Kind { Missing, Integer, Float, Text };
    Kind KindOf(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int def = 0) const;
    // An integer value at its full stored width; `def` for other kinds.
    std::int64_t GetInt64(std::string_view key, std::int64_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Number of keys held.
    std::size_t Count() const { return _values.size(); }
    const std::filesystem::path& File() const { return _file; }
    // True when the file could not be used at all and values live only in
    // memory for this run.
    bool InMemoryOnly() const { return _inMemoryOnly; }

private:
    using Value = std::variant<std::int64_t, double, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum class OpenResult { Opened, Corrupt, Unavailable };
    struct OpenOutcome;

    OpenOutcome TryOpen();
    // Loads the values of a file that cannot be opened for writing; true
    // when they could be read (the store then keeps changes in memory).
    bool TryReadOnly();
    // Empty when the tables are ours; else what is wrong. `fresh`: no tables.
    std::string CheckSchema(bool& fresh);
    bool PrepareStatements();
    bool LoadValues();
    void Close();

    void Write(std::string_view key, Value value);
    bool Step(sqlite3_stmt* stmt, const char* what);
    // A write reached the file outside a batch, or a batch was committed.
    void Committed();
    void BeginBatch();
    void EndBatch();

    std::filesystem::path _file;
    Durability _durability;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> _values;
    int _batchDepth = 0;
    bool _inTransaction = false;
    bool _inMemoryOnly = false;
};

} // namespace arena
