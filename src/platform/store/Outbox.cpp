/*
 * Keeps queues of records, one per stream, in a single SQLite table, beside in-memory maps that
 * answer questions about counts, drop totals and meta texts without a query. Construction opens
 * the file, or failing that a memory database, and then fills the maps from the tables. Adding and
 * removing run inside explicit transactions, and the maps are read again from the tables after a
 * removal or a rollback so that both agree. The prepared statements are shared between calls, so
 * each use has to end with a reset and cleared bindings.
 */
#include "platform/store/Outbox.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/store/SetAside.h"

namespace fs = std::filesystem;

namespace arena {

namespace {

// Runs at every open, hence IF NOT EXISTS. AUTOINCREMENT never hands out a seq twice, so a Record
// still held by a caller cannot match a later row. The index on (stream, seq) yields a stream's
// oldest rows without sorting.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records (seq INTEGER PRIMARY KEY AUTOINCREMENT, stream TEXT NOT NULL, "
    "id TEXT NOT NULL UNIQUE, grp TEXT NOT NULL, body TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS records_by_stream ON records (stream, seq);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// Drop totals share the meta table with callers' texts, so a caller's key starting with this
// prefix would be read as a total at the next load.
constexpr const char* kDroppedPrefix = "dropped:";
constexpr int kBusyTimeoutMs = 2000;

// A default string_view has a null pointer, which SQLite would bind as NULL and the NOT NULL
// columns would refuse; this makes it an empty text.
const char* Text(std::string_view s) { return s.data() ? s.data() : ""; }

void Bind(sqlite3_stmt* s, int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass temporaries such as
    // std::to_string(total).
    sqlite3_bind_text(s, i, Text(text), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// NULL reads as an empty string. The text is fetched before its byte count, because fetching may
// convert the value and change its length.
std::string Column(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// Runs a prepared statement to its end and resets it; the result code.
int Run(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    // A reset keeps the bound values, so they are cleared separately.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

Outbox::Outbox(fs::path file, std::size_t capacity) : _file(std::move(file)), _capacity(capacity < 1 ? 1 : capacity) {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    _ids.seed(seed);

    std::error_code ec;
    // A failure here is not checked, as opening the file then fails too and leads to the memory
    // fallback.
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    std::string problem;
    int rc = Open(_file.string(), problem);
    // Extended codes carry the primary code in their low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff
    // is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        Close();
        // When nothing was moved aside, rc keeps the error and the memory fallback below takes
        // over.
        if (!SetAsideStoreFile(_file, problem).empty()) rc = Open(_file.string(), problem);
    }
    if (rc != SQLITE_OK) {
        Close();
        Log::Error("outbox file {} cannot be used ({}); analytics events are kept in memory for this run only",
                   _file.string(), problem);
        _inMemoryOnly = true;
        if (Open(":memory:", problem) != SQLITE_OK) Log::Error("outbox in memory: {}", problem);
    }
    LoadCounts();
}

Outbox::~Outbox() { Close(); }

// Also works on a half-opened store: finalizing null does nothing, and the nulled pointers allow
// repeated calls.
void Outbox::Close() {
    for (sqlite3_stmt** s : {&_insert, &_oldest, &_delete, &_dropOldest, &_hasId, &_setMeta}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// On failure the connection and any statements already prepared stay in place, for the caller or
// the next Open to close.
int Outbox::Open(const std::string& target, std::string& problem) {
    Close();
    auto fail = [&](int rc, const char* what) {
        problem = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    int rc = sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    sqlite3_stmt* check = nullptr;
    // SQLite reads the file lazily, so a file that is no database usually shows up here and not at
    // the open above.
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "quick check");
    rc = sqlite3_step(check);
    // Copied before the finalize, which invalidates the column's text.
    const std::string verdict = rc == SQLITE_ROW ? Column(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, "quick check");
    if (verdict != "ok") {
        problem = "quick check: " + verdict;
        // Damage arrives as a result row, not an error code; this code makes the constructor set
        // the file aside.
        return SQLITE_CORRUPT;
    }
    // Comes after the check because switching to WAL writes to the file.
    if ((rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "journal mode");
    if ((rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, "schema");
    // Preparing needs the tables to exist. The drop uses a subquery because DELETE with its own
    // LIMIT needs a special SQLite build option.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_insert, "INSERT INTO records (stream, id, grp, body) VALUES (?1, ?2, ?3, ?4)"},
        {&_oldest, "SELECT seq, id, grp, body FROM records WHERE stream = ?1 ORDER BY seq LIMIT ?2"},
        {&_delete, "DELETE FROM records WHERE seq = ?1"},
        {&_dropOldest, "DELETE FROM records WHERE seq IN (SELECT seq FROM records WHERE stream = ?1 ORDER BY seq LIMIT ?2)"},
        {&_hasId, "SELECT 1 FROM records WHERE id = ?1"},
        {&_setMeta, "INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
    };
    for (const auto& [stmt, sql] : statements)
        if ((rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK)
            return fail(rc, "prepare");
    return SQLITE_OK;
}

bool Outbox::Exec(const char* sql) {
    if (!_db) return false;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Warn("outbox {}: {}", _file.string(), sqlite3_errmsg(_db));
    return false;
}

// Rebuilds all three maps from the tables. A stream without rows gets no entry, which Count
// reports as 0.
void Outbox::LoadCounts() {
    _counts.clear();
    _dropped.clear();
    _meta.clear();
    if (!_db) return;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT stream, COUNT(*) FROM records GROUP BY stream", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) _counts[Column(s, 0)] = static_cast<std::size_t>(sqlite3_column_int64(s, 1));
    sqlite3_finalize(s);
    s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM meta", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) _meta[Column(s, 0)] = Column(s, 1);
    sqlite3_finalize(s);
    for (const auto& [key, value] : _meta) {
        if (key.rfind(kDroppedPrefix, 0) != 0) continue;
        std::int64_t n = 0;
        const auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must parse: "dropped:app" with "12" gives 12 for "app", while "12x" is
        // ignored.
        if (err == std::errc() && end == value.data() + value.size()) _dropped[key.substr(std::string_view(kDroppedPrefix).size())] = n;
    }
}

std::string Outbox::NewId() {
    for (;;) {
        const std::uint64_t hi = _ids(), lo = _ids();
        char text[37];
        // Builds a version 4 UUID: the literal 4 is the version, and 0x8000 | 14 random bits spans
        // 8000 to bfff, so that group starts with 8, 9, a or b. The 36 characters and the
        // terminator fill the buffer.
        std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                      static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0x0FFF),
                      static_cast<unsigned>(0x8000 | ((lo >> 48) & 0x3FFF)),
                      static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
        if (!_hasId) return text;
        Bind(_hasId, 1, text);
        const bool taken = sqlite3_step(_hasId) == SQLITE_ROW;
        // Without the reset, a found row would keep a read transaction open.
        sqlite3_reset(_hasId);
        sqlite3_clear_bindings(_hasId);
        if (!taken) return text;
    }
}

// Called inside Add's transaction, so the deletion and the new total are committed or undone
// together.
void Outbox::DropOldest(std::string_view stream, std::size_t n) {
    Bind(_dropOldest, 1, stream);
    sqlite3_bind_int64(_dropOldest, 2, static_cast<sqlite3_int64>(n));
    if (Run(_dropOldest) != SQLITE_OK) return;
    // Read before the meta write below, which would replace the change count.
    const auto dropped = static_cast<std::size_t>(sqlite3_changes(_db));
    auto it = _counts.find(stream);
    if (it != _counts.end()) it->second -= std::min(it->second, dropped);
    if (dropped == 0) return;
    const std::int64_t total = Dropped(stream) + static_cast<std::int64_t>(dropped);
    _dropped[std::string(stream)] = total;
    const std::string key = kDroppedPrefix + std::string(stream);
    Bind(_setMeta, 1, key);
    Bind(_setMeta, 2, std::to_string(total));
    Run(_setMeta);
}

bool Outbox::Add(std::string_view stream, std::string_view id, std::string_view group, std::string_view body) {
    // IMMEDIATE takes the write lock now, so waiting for another process happens before any
    // change.
    if (!_db || !Exec("BEGIN IMMEDIATE")) return false;
    const std::size_t count = Count(stream);
    bool full = false;
    if (count >= _capacity) {
        // Makes room for one more: 10000 held at capacity 10000 drops 1; reopened with capacity
        // 500, it drops 9501.
        DropOldest(stream, count - _capacity + 1);
        full = true;
    }
    Bind(_insert, 1, stream);
    Bind(_insert, 2, id);
    Bind(_insert, 3, group);
    Bind(_insert, 4, body);
    const int rc = Run(_insert);
    if (rc != SQLITE_OK) {
        // A duplicate id is an expected refusal, told only by the false result.
        if ((rc & 0xff) != SQLITE_CONSTRAINT) Log::Warn("outbox {}: {}", _file.string(), sqlite3_errmsg(_db));
        Exec("ROLLBACK");
        LoadCounts(); // the rollback undid any drop
        return false;
    }
    if (!Exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Exec("ROLLBACK");
        LoadCounts();
        return false;
    }
    ++_counts[std::string(stream)];
    // One line at the first drop of a stream and at every doubling after it.
    if (const std::int64_t d = Dropped(stream); full && (d & (d - 1)) == 0)
        Log::Warn("outbox stream {} is full ({} records): its oldest are dropped, {} so far", std::string(stream), _capacity, d);
    return true;
}

void Outbox::Oldest(std::string_view stream, std::size_t max, std::vector<Record>& out) const {
    out.clear();
    if (!_oldest) return;
    Bind(_oldest, 1, stream);
    sqlite3_bind_int64(_oldest, 2, static_cast<sqlite3_int64>(max));
    while (sqlite3_step(_oldest) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(_oldest, 0), Column(_oldest, 1), Column(_oldest, 2), Column(_oldest, 3)});
    sqlite3_reset(_oldest);
    sqlite3_clear_bindings(_oldest);
}

// Matches by seq alone, and a seq no longer present deletes nothing. Counts are reloaded, not
// reduced by the list's size, since some records may already have been dropped.
void Outbox::Remove(const std::vector<Record>& records) {
    if (records.empty() || !_db || !Exec("BEGIN IMMEDIATE")) return;
    for (const Record& r : records) {
        sqlite3_bind_int64(_delete, 1, r.seq);
        Run(_delete);
    }
    if (!Exec("COMMIT")) Exec("ROLLBACK");
    LoadCounts();
}

std::size_t Outbox::Count(std::string_view stream) const {
    const auto it = _counts.find(stream);
    return it == _counts.end() ? 0 : it->second;
}

std::int64_t Outbox::Dropped(std::string_view stream) const {
    const auto it = _dropped.find(stream);
    return it == _dropped.end() ? 0 : it->second;
}

// Stores the new absolute total, not an increment; zero and negative n are ignored.
void Outbox::CountDropped(std::string_view stream, std::int64_t n) {
    if (n <= 0 || !_setMeta) return;
    const std::int64_t total = Dropped(stream) + n;
    _dropped[std::string(stream)] = total;
    Bind(_setMeta, 1, kDroppedPrefix + std::string(stream));
    Bind(_setMeta, 2, std::to_string(total));
    Run(_setMeta);
}

// A missing key and a stored empty text look the same to the caller.
std::string Outbox::Meta(std::string_view key) const {
    const auto it = _meta.find(key);
    return it == _meta.end() ? std::string() : it->second;
}

void Outbox::SetMeta(std::string_view key, std::string_view value) {
    _meta[std::string(key)] = std::string(value);
    if (!_setMeta) return;
    Bind(_setMeta, 1, key);
    Bind(_setMeta, 2, value);
    Run(_setMeta);
}

} // namespace arena
