/*
 * Keeps typed values in a map in memory and mirrors each change to one SQLite table. Opening
 * checks the file and loads every usable row; after that reads come from the map alone, while a
 * write changes the map first and then runs a prepared statement. A damaged file is set aside and
 * opening is tried once more; a file that cannot be written is read only, and failing that the
 * store starts empty in memory. Without a database the statement pointers are null, which is how
 * the writing methods know to stop at the map. Batches join writes into one transaction, and
 * SyncWrittenFiles follows a commit.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/SetAside.h"
#include "platform/store/FileSync.h"

namespace fs = std::filesystem;

namespace arena {

namespace {

// How long a write waits for another process holding the file, milliseconds.
constexpr int kBusyTimeoutMs = 2000;

// CheckSchema compares an existing file with exactly these columns, so change both together; a
// file with another layout is treated as corrupt.
constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// sqlite3_bind_text binds NULL for a null pointer; an empty view may have one.
const char* TextPointer(std::string_view s) { return s.data() ? s.data() : ""; }

// Runs `sql` and collects the first column of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    // Adds to rows without clearing it, so a caller that reuses the vector clears it first. Only
    // the first statement in sql is run.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // Copied at once, because SQLite's text pointer is good only until the next step. NULL
        // becomes an empty string.
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// `file` for an SQLite URI: characters that URIs give a meaning escaped.
std::string UriPath(const fs::path& file) {
    // Each escaped byte becomes % and two hex digits: a space, 0x20, gives %20. The loop variable
    // is unsigned so that bytes from 0x80 up give a valid index when shifted.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// True when `file` is a non-empty regular file that does not start with
// SQLite's header. Checked before SQLite opens it: on such a file SQLite would
// delete the -wal and -journal companions it finds, and they are to be kept.
bool HasForeignHeader(const fs::path& file) {
    std::error_code ec;
    // A missing or empty file is not foreign: SQLite makes a new database of it.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return false;
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    return std::memcmp(header, kMagic, sizeof header) != 0;
}

} // namespace

// ---------------------------------------------------------------------------

KeyValueStore::Batch::Batch(KeyValueStore& store) : _store(store) { _store.BeginBatch(); }
// Runs when the scope is left by an exception as well, so the writes made up to then are still
// committed.
KeyValueStore::Batch::~Batch() { _store.EndBatch(); }

// ---------------------------------------------------------------------------

struct KeyValueStore::OpenOutcome {
    OpenResult result;
    std::string problem;
};

KeyValueStore::KeyValueStore(fs::path file, Durability durability)
    : _file(std::move(file)), _durability(durability) {
    std::error_code ec;
    // A failure is only logged here; opening the file then fails in turn and leads to the
    // fallbacks below.
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    if (ec) Log::Warn("cannot create the folder of store file {}: {}", _file.string(), ec.message());

    OpenOutcome outcome = TryOpen();
    if (outcome.result == OpenResult::Corrupt) {
        // The connection has to let go of the file before it is moved. If it cannot be set aside,
        // the outcome stays Corrupt and the store ends up in memory, with the damaged file left in
        // place.
        Close();
        if (!SetAsideStoreFile(_file, outcome.problem).empty()) outcome = TryOpen();
    }
    if (outcome.result == OpenResult::Unavailable && TryReadOnly()) {
        Log::Error("store file {} cannot be written ({}); its values are read, changes are kept in memory for this run only",
                   _file.string(), outcome.problem);
        return;
    }
    if (outcome.result != OpenResult::Opened) {
        Close();
        // A load that broke off may have left some of the rows in the map.
        _values.clear();
        _inMemoryOnly = true;
        Log::Error("store file {} cannot be used ({}); values are kept in memory for this run only",
                   _file.string(), outcome.problem);
    }
}

KeyValueStore::~KeyValueStore() {
    // Keeps the writes of a batch that is still open; closing the connection would roll them back.
    if (_inTransaction) Step(_commit, "commit");
    Close();
}

// Finalizes the statements before closing their connection; SQLite accepts null for those never
// prepared. The nulls left behind make later writes stay in memory. _values is kept on purpose,
// since the read-only paths load, close and go on with the map.
void KeyValueStore::Close() {
    for (sqlite3_stmt** s : {&_upsert, &_delete, &_deleteAll, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
}

KeyValueStore::OpenOutcome KeyValueStore::TryOpen() {
    Close();
    _values.clear();
    std::error_code ec;
    const bool existed = fs::symlink_status(_file, ec).type() != fs::file_type::not_found;

    auto fail = [&](int rc, std::string what) -> OpenOutcome {
        std::string problem = what + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        // Only SQLite's own verdict that the file is damaged sets it aside;
        // a file that cannot be opened, written or locked is the player's
        // progress all the same.
        const int primary = rc & 0xff;
        // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
        // 267 & 0xff is 11, SQLITE_CORRUPT. A busy or full disk error therefore ends as
        // Unavailable.
        return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Corrupt : OpenResult::Unavailable,
                problem};
    };

    // A folder (or anything else that is not a file) in place of the store
    // holds no progress of ours; it is moved aside whole.
    const auto type = fs::status(_file, ec).type();
    if (existed && !ec && type != fs::file_type::regular && type != fs::file_type::not_found)
        return {OpenResult::Corrupt, "not a file"};
    if (HasForeignHeader(_file)) return {OpenResult::Corrupt, "not a database file"};

    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not
    // use the store at the same time.
    int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);

    // Read-only checks first, so a bad file is set aside with its bytes untouched.
    std::vector<std::string> rows;
    // Opening reads little or nothing of the file, so damage usually shows up here first. A sound
    // database answers with the single row "ok".
    rc = QueryColumn(_db, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return fail(rc, "quick check");
    if (rows.size() != 1 || rows[0] != "ok")
        return {OpenResult::Corrupt, "quick check: " + (rows.empty() ? std::string("no answer") : rows[0])};

    bool fresh = false;
    if (std::string wrong = CheckSchema(fresh); !wrong.empty()) return {OpenResult::Corrupt, "schema: " + wrong};

    // SQLite falls back to a read-only connection when the file is write-protected, even though
    // writing was asked for.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        // Keep the player's values readable; nothing can be written back.
        if (!LoadValues()) return fail(sqlite3_errcode(_db), "load");
        Log::Error("store file {} is read-only; changes are kept in memory for this run only", _file.string());
        // Without statements every later write stops at the map. Opened is still the right result,
        // because the constructor would clear the loaded values otherwise.
        Close();
        _inMemoryOnly = true;
        return {OpenResult::Opened, {}};
    }

    rows.clear();
    rc = QueryColumn(_db, "PRAGMA journal_mode=WAL", rows);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (rows.empty() || rows[0] != "wal")
        Log::Warn("store file {}: WAL journal not available, using {}", _file.string(),
                  rows.empty() ? std::string("?") : rows[0]);
    rows.clear();
    // In WAL mode FULL syncs the log at every commit, while NORMAL may lose the latest commits in
    // a power cut without damaging the database.
    rc = QueryColumn(_db, _durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                     rows);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    const std::string walLimits = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                                  "; PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimitBytes);
    // sqlite3_exec, because the string holds two statements and QueryColumn would run just the
    // first.
    rc = sqlite3_exec(_db, walLimits.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "WAL limits");

    if (fresh) {
        rc = sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "create table");
    }
    // Must follow the creation of the table: SQLite resolves the name kv while preparing.
    if (!PrepareStatements()) return fail(sqlite3_errcode(_db), "prepare");
    if (!LoadValues()) return fail(sqlite3_errcode(_db), "load");
    return {OpenResult::Opened, {}};
}

bool KeyValueStore::TryReadOnly() {
    std::error_code ec;
    if (!fs::is_regular_file(_file, ec)) return false;
    // First as a plain reader (it sees commits still in the -wal file); on a
    // read-only file system a WAL database without its -shm file only opens
    // as immutable, which reads the database file alone.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        // Drops the connection left by TryOpen or by the previous mode, along with any rows it
        // loaded.
        Close();
        _values.clear();
        const std::string uri = "file:" + UriPath(_file) + "?" + mode;
        if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            continue;
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        bool fresh = false;
        // A fresh database has no table to read, so it does not count as a success.
        if (CheckSchema(fresh).empty() && !fresh && LoadValues()) {
            Close();
            // The connection is closed but the map stays filled, so reads work as usual and writes
            // go to the map only.
            _inMemoryOnly = true;
            return true;
        }
    }
    Close();
    _values.clear();
    return false;
}

// Returns an empty string when the schema fits and a description of the mismatch otherwise. fresh
// is set when there are no tables, views or triggers yet, and the caller then creates the table.
std::string KeyValueStore::CheckSchema(bool& fresh) {
    std::vector<std::string> tables;
    // An underscore in LIKE matches any character, hence the escape: only names that really begin
    // with "sqlite_", SQLite's own, are left out.
    int rc = QueryColumn(_db,
                         "SELECT name FROM sqlite_schema WHERE type IN ('table','view','trigger') "
                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                         tables);
    if (rc != SQLITE_OK) return sqlite3_errmsg(_db);
    fresh = tables.empty();
    if (fresh) return {};
    if (tables.size() != 1 || tables[0] != "kv") return "unexpected tables (first: " + tables[0] + ")";

    // A non-strict table would give the ANY column numeric affinity and turn
    // texts like "12" into integers, so strictness is part of the schema.
    sqlite3_stmt* stmt = nullptr;
    std::string wrong;
    if (sqlite3_prepare_v2(_db, "SELECT type, strict FROM pragma_table_list('kv') WHERE schema='main'", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return sqlite3_errmsg(_db);
    if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 1) != 1) wrong = "table kv is not strict";
    sqlite3_finalize(stmt);
    if (!wrong.empty()) return wrong;

    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    // In table order. pk is the column's place in the primary key counted from 1, and 0 means it
    // is not part of it.
    constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"value", "ANY", 1, 0}};
    if (sqlite3_prepare_v2(_db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(_db);
    std::size_t n = 0;
    while (wrong.empty() && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(stmt, c);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        // The test of n comes first so that a third column never indexes past expected.
        if (n >= std::size(expected) || text(0) != expected[n].name || text(1) != expected[n].type ||
            sqlite3_column_int(stmt, 2) != expected[n].notNull || sqlite3_column_int(stmt, 3) != expected[n].pk)
            wrong = "unexpected column " + text(0) + " " + text(1);
        ++n;
    }
    sqlite3_finalize(stmt);
    // Catches a table with too few columns, whose existing ones all matched: a lone key column
    // ends the loop with n = 1.
    if (wrong.empty() && n != std::size(expected)) wrong = "table kv has " + std::to_string(n) + " columns";
    return wrong;
}

bool KeyValueStore::PrepareStatements() {
    // BEGIN IMMEDIATE takes the write lock at once, so a batch waits for another process at its
    // start and not at its first write. The upsert covers new and existing keys with one
    // statement.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM kv WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM kv"},
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
    };
    // On failure the statements prepared so far stay in their members, where Close finalizes them.
    for (const auto& [stmt, sql] : statements)
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) return false;
    return true;
}

// Fills _values by each value's storage type. False means that reading broke off, and the map may
// then hold part of the rows, so callers clear it.
bool KeyValueStore::LoadValues() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Built with an explicit length, so a zero byte inside a key does not cut it short.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER:
            _values.emplace(std::move(key), static_cast<std::int64_t>(sqlite3_column_int64(stmt, 1)));
            break;
        case SQLITE_FLOAT:
            _values.emplace(std::move(key), sqlite3_column_double(stmt, 1));
            break;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            _values.emplace(std::move(key), std::string(text, sqlite3_column_bytes(stmt, 1)));
            break;
        }
        default:
            // Such a row stays in the file but is Missing to readers. DeleteKey does not find it
            // either; writing the key replaces it and DeleteAll removes it.
            ++skipped; // blobs are never written by this store
            break;
        }
    }
    sqlite3_finalize(stmt);
    if (skipped) Log::Warn("store file {}: ignored {} values of unknown type", _file.string(), skipped);
    return rc == SQLITE_DONE;
}

// ---------------------------------------------------------------------------

bool KeyValueStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

KeyValueStore::Kind KeyValueStore::KindOf(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return Kind::Missing;
    if (std::holds_alternative<std::int64_t>(it->second)) return Kind::Integer;
    if (std::holds_alternative<double>(it->second)) return Kind::Float;
    return Kind::Text;
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    // Floats and texts are not converted: a value of another kind gives the default.
    return v ? *v : def;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    // A number that does not fit gives the default and is not cut down: a stored 3000000000
    // exceeds INT_MAX, 2147483647.
    if (!v || *v < INT_MIN || *v > INT_MAX) return def;
    return static_cast<int>(*v);
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    if (const auto* d = std::get_if<double>(&it->second)) {
        // Converting a double beyond the float range is undefined; say infinity.
        if (std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::signbit(*d) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return static_cast<float>(*d);
    }
    // Integers are accepted as well, rounded where a float is too coarse: 16777217 comes back as
    // 16777216.
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<float>(*i);
    return def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, static_cast<std::int64_t>(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite binds NaN as NULL, which the NOT NULL column would reject. Returning here also leaves
    // the old value in the map.
    if (std::isnan(value)) {
        Log::Warn("store: refused to store NaN under key {}", key);
        return;
    }
    // Every float fits a double exactly, so GetFloat returns the very value that was set.
    Write(key, static_cast<double>(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

// The map is changed before the database and is not undone if the statement fails: the value then
// lasts for this run, and Step logs the error.
void KeyValueStore::Write(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        it = _values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!_upsert) return;

    const std::string& k = it->first;
    // SQLITE_STATIC means SQLite does not copy the bytes. They belong to the map entry, which
    // stays unchanged until Step has run; the next use binds both parameters anew before stepping.
    sqlite3_bind_text(_upsert, 1, TextPointer(k), static_cast<int>(k.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int64_t>(&it->second))
        sqlite3_bind_int64(_upsert, 2, *i);
    else if (const auto* d = std::get_if<double>(&it->second))
        sqlite3_bind_double(_upsert, 2, *d);
    else {
        const std::string& s = std::get<std::string>(it->second);
        sqlite3_bind_text(_upsert, 2, TextPointer(s), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (Step(_upsert, "write")) Committed();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    // A key that is not in the map costs no statement and no sync.
    if (it == _values.end()) return;
    _values.erase(it);
    if (!_delete) return;
    // Binds the caller's view, since the map's own copy of the key went with the erase.
    sqlite3_bind_text(_delete, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Step(_delete, "delete")) Committed();
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    if (_deleteAll && Step(_deleteAll, "delete all")) Committed();
}

bool KeyValueStore::Step(sqlite3_stmt* stmt, const char* what) {
    const int rc = sqlite3_step(stmt);
    // Resets at once, whatever the result, so that the statement holds no lock and can be run
    // again. The error of the failed step can still be read from the connection afterwards.
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::Error("store file {}: {} failed: {}", _file.string(), what, sqlite3_errmsg(_db));
    return false;
}

void KeyValueStore::BeginBatch() {
    // The depth is counted even without a database, so that EndBatch stays in balance. Only the
    // outermost batch starts a transaction; if that fails, the writes commit one by one.
    if (_batchDepth++ > 0 || !_begin) return;
    _inTransaction = Step(_begin, "begin batch");
}

void KeyValueStore::EndBatch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns, and the outer
    // one takes it to 0 and commits.
    if (--_batchDepth > 0 || !_inTransaction) return;
    _inTransaction = false;
    // A failed write may already have rolled the transaction back; then
    // there is nothing left to commit.
    if (sqlite3_get_autocommit(_db)) {
        Log::Error("store file {}: batch was rolled back by an earlier failure", _file.string());
        return;
    }
    // The depth is already 0 here, so Committed does sync. If the commit fails and the transaction
    // is still open, it is rolled back to free the connection for later writes; the map keeps the
    // batch's values.
    if (Step(_commit, "commit batch")) Committed();
    else if (!sqlite3_get_autocommit(_db)) Step(_rollback, "roll back batch");
}

void KeyValueStore::Committed() {
    // Inside a batch a finished statement is not committed yet, so the sync waits for EndBatch.
    if (_batchDepth == 0) SyncWrittenFiles();
}

} // namespace arena
