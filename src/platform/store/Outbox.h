#pragma once
// The analytics outbox: events waiting to be uploaded, kept in an SQLite file
// of their own ("<data dir>/outbox.db") so that they outlive a crash or a
// kill of the program.
//
//   Outbox outbox(dataDir / "outbox.db", 10000);
//   const std::string id = outbox.NewId();
//   outbox.Add("app-metrics", id, group, bodyWithTheId);   // on disk when it returns
//   outbox.Oldest("app-metrics", 50, batch);                 // the next batch to send
//   outbox.Remove(batch);                                    // once the collector took it
//
// Each record belongs to a stream (one per analytics client) and carries a
// unique id (a random UUID, checked unique in the file), a group text (records
// of one group share an envelope: one run's resource attributes, say) and
// its body, the record's wire text. Records leave only through Remove, so
// delivery is at least once: a record sent whose answer never came is sent
// again with the same id, and the collector drops the repeat.
//
// Each stream holds at most `capacity` records: adding one more drops the
// stream's oldest first and counts it in Dropped(stream), which is kept in
// the file too.
//
// Every Add and Remove is one transaction in WAL mode with synchronous=NORMAL:
// a killed process loses nothing that Add returned for; a power cut may lose
// the last few. A damaged file is moved aside (see SetAside.h) and a fresh one
// made; a file that cannot be opened at all leaves an outbox in memory for
// this run, with one error line.
//
// Limitations: main thread only. Counts are kept in memory, read once when
// the file opens. Ids are random, not time-ordered; order is the order of Add.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace arena {

class Outbox {
public:
    struct Record {
        std::int64_t seq = 0; // order of Add within the file
        std::string id;
        std::string group;
        std::string body;
    };

    // `capacity`: records kept per stream, >= 1.
    Outbox(std::filesystem::path file, std::size_t capacity);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // A fresh random id ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"), not yet in the file.
    std::string NewId();
    // Appends a record; false when the id is already in the file (nothing added).
    bool Add(std::string_view stream, std::string_view id, std::string_view group, std::string_view body);
    // Up to `max` of the stream's oldest records, oldest first, into `out` (cleared first).
    void Oldest(std::string_view stream, std::size_t max, std::vector<Record>& out) const;
    // Removes these records (those already gone are skipped).
    void Remove(const std::vector<Record>& records);

    std::size_t Count(std::string_view stream) const;
    // Records of the stream dropped because it was full, since the file was made.
    std::int64_t Dropped(std::string_view stream) const;
    // Adds to the dropped counter of a stream (records refused by their collector).
    void CountDropped(std::string_view stream, std::int64_t n);

    // Small texts kept beside the records (the install id).
    std::string Meta(std::string_view key) const;
    void SetMeta(std::string_view key, std::string_view value);

    std::size_t Capacity() const { return _capacity; }
    const std::filesystem::path& File() const { return _file; }
    bool InMemoryOnly() const { return _inMemoryOnly; }

private:
    // SQLite's result code of the first failing step; `problem` says which.
    int Open(const std::string& target, std::string& problem);
    void Close();
    bool Exec(const char* sql);
    void LoadCounts();
    void DropOldest(std::string_view stream, std::size_t n);

    std::filesystem::path _file;
    std::size_t _capacity;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _oldest = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _dropOldest = nullptr;
    sqlite3_stmt* _hasId = nullptr;
    sqlite3_stmt* _setMeta = nullptr;
    std::map<std::string, std::size_t, std::less<>> _counts;
    std::map<std::string, std::int64_t, std::less<>> _dropped;
    std::map<std::string, std::string, std::less<>> _meta;
    std::mt19937_64 _ids;
    bool _inMemoryOnly = false;
};

} // namespace arena
