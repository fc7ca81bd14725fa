/*
 * Keeps settings in an SQLite file and serves reads from a sorted copy in memory.
 * OpenSettingsStore checks the directory, then has Open configure and check the database and
 * Prepare load its rows. Getters search the copy without touching the database, while setters bind
 * the value and let Write store it in both places. When Open fails, the StoreFault it reports
 * decides whether the file is moved aside and replaced or the run falls back to a
 * MemorySettingsStore.
 */
#include "platform/services/sqlite_settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/data_dir.h"

namespace twinhand {
namespace {

// The low byte of an SQLite result code is its primary code, so the mask sorts extended codes with
// their family: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
StoreFault FaultOf(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return StoreFault::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFault::Locked;
        default: return StoreFault::Unreadable;
    }
}

// Runs one statement that may return rows; the first column of the first row goes to firstValue.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // All rows are stepped through even though just the first is kept, so the statement runs to
    // its end and rc finishes as SQLITE_DONE or an error.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE is turned into SQLITE_OK so that callers have one success code to compare with.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Local time as eight digits, a dash and six digits: 15 characters, well within buf. The text has
// no character that is awkward in a file name.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves path (and its WAL companions, which belong to it) to a free "<path>.corrupt-<time>" name.
// Returns the new name, or "" with a reason when it could not be moved.
std::string MoveAside(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // rename would replace an existing file, so a taken name gets -1, then -2 and so on. The -wal
    // name is tested too, because a companion is moved to it below.
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    // The database goes first: if this fails, the companions have not moved and the set is still
    // together under its old name.
    fs::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return "";
    }
    // SQLite finds a WAL by the database's name plus a suffix, so the companions must take the new
    // name as well. Left behind, they would sit beside the next settings.db. An error here does
    // not undo the move.
    for (const char* companion : {"-wal", "-shm"}) {
        if (fs::exists(path + companion, ec)) fs::rename(path + companion, aside + companion, ec);
    }
    return aside;
}

}  // namespace

// The order matters: connection settings first, then the table, then the integrity check, and last
// Prepare, which needs the table to exist.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, Log& log, StoreFault& fault,
                                                               std::string& reason) {
    fault = StoreFault::None;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message belongs to the connection, so it is copied before the close. db is null only
    // when SQLite could not allocate a connection; then the text comes from the code alone.
    auto fail = [&](int code) {
        fault = FaultOf(code);
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 0);
    // Waits up to 250 ms for another connection's lock before a call gives up with SQLITE_BUSY, so
    // a brief lock does not count as a fault.
    sqlite3_busy_timeout(db, 250);

    std::string mode;
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    // The value column has no declared type, so SQLite converts nothing on the way in: an int
    // stays INTEGER and a double stays REAL, which the getters depend on. An existing settings
    // table with other columns passes here and is caught by Prepare.
    if ((rc = Exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value NOT NULL)")) != SQLITE_OK)
        return fail(rc);
    std::string check;
    // quick_check runs without an SQL error even when it finds damage: it returns the single row
    // "ok" or rows describing problems. Hence the separate test of the text, of which the first
    // row becomes the reason.
    if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        fault = StoreFault::Damaged;
        reason = "integrity check failed: " + check;
        sqlite3_close(db);
        return nullptr;
    }

    // From here the store owns db and its destructor closes it, so fail, which closes db too, must
    // not be used any more.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, path, log));
    if (!store->Prepare(reason)) {
        fault = StoreFault::Damaged;
        return nullptr;  // the destructor closes the connection
    }
    return store;
}

// Compiles the write statement for later use and reads the whole table into values_, sorted by
// key. Returns false with a reason when a statement does not compile or the rows cannot be read to
// the end.
bool SqliteSettingsStore::Prepare(std::string& reason) {
    // A settings table with other columns makes these fail: the file is not ours to use.
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &all, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        reason = std::string("unexpected settings table: ") + sqlite3_errmsg(db_);
        // Finalizing a null statement does nothing, so this holds whichever of the two failed.
        // upsert_ is left to the destructor.
        sqlite3_finalize(all);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(all, 0);
        Value v;
        // The type is asked for before the numeric reads, since SQLite leaves it undefined after a
        // conversion. Both numbers are filled for every row, and the getters go by type to pick
        // one.
        v.type = sqlite3_column_type(all, 1);
        v.i = sqlite3_column_int64(all, 1);
        v.f = sqlite3_column_double(all, 1);
        values_.emplace_back(key ? reinterpret_cast<const char*>(key) : "", v);
    }
    if (rc != SQLITE_DONE) reason = std::string("cannot read the settings table: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    // Find and Write use binary search, so values_ must be ordered by the same string comparison
    // they use. The query asks for no order.
    std::sort(values_.begin(), values_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rc == SQLITE_DONE;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Statements must be finalized before the close: sqlite3_close refuses with SQLITE_BUSY while
    // one is still open.
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

// Binary search for the first entry not less than key, then a test for equality, because
// lower_bound also stops at the next larger key. The pointer lasts until the next Write, which may
// insert and shift entries.
const SqliteSettingsStore::Value* SqliteSettingsStore::Find(std::string_view key) const {
    const auto it = std::lower_bound(values_.begin(), values_.end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    return it != values_.end() && it->first == key ? &it->second : nullptr;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    // SQLite integers have 64 bits. One outside int, such as 2147483648, gives the default rather
    // than a truncated number.
    if (!v || v->type != SQLITE_INTEGER || v->i < INT32_MIN || v->i > INT32_MAX) return defaultValue;
    return static_cast<int>(v->i);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    return v && v->type == SQLITE_FLOAT ? static_cast<float>(v->f) : defaultValue;
}

// Binds parameter 2 and leaves the key, parameter 1, and the execution to Write. The bind has to
// come first, as Write runs the statement.
void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    sqlite3_bind_int64(upsert_, 2, value);
    Write(key, Value{SQLITE_INTEGER, value, 0});
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    Write(key, Value{SQLITE_FLOAT, 0, static_cast<double>(value)});
}

// Runs upsert_ with the value already bound by the caller, then updates values_ whether or not the
// file took it, so the next read sees the new value either way.
void SqliteSettingsStore::Write(std::string_view key, const Value& value) {
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying. They need to live through
    // the step just below, and the next Write binds a new key before stepping again.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // Inserting a new key at the lower_bound position keeps values_ sorted without another sort.
    const auto it = std::lower_bound(values_.begin(), values_.end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    if (it != values_.end() && it->first == key)
        it->second = value;
    else
        values_.emplace(it, std::string(key), value);
    if (rc == SQLITE_DONE || warnedWrite_) return;
    warnedWrite_ = true;
    log_->Warning("settings: cannot write " + path_ + " (" + sqlite3_errmsg(db_) +
                  "); changes are kept in memory for this run only. Free disk space or fix the file's "
                  "permissions, then restart.");
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log) {
    const std::string path = dataDir + "/settings.db";
    const std::string lost = "; progress will not be saved this run";
    std::string error;
    if (!EnsureDirectory(dataDir, error)) {
        log.Warning("settings: " + error + lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }
    // Making files in a directory takes both write and search permission. SQLite needs that for
    // its -wal and -shm files even when settings.db already exists.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) {
        log.Warning("settings: the data directory " + dataDir + " is not writable, so " + path + " cannot be used" +
                    lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }

    StoreFault fault = StoreFault::None;
    std::string reason;
    if (auto store = SqliteSettingsStore::Open(path, log, fault, reason)) return store;

    // Just a damaged file is moved. A locked or unreadable one may hold good progress, so it stays
    // where it is and this run uses memory.
    switch (fault) {
        case StoreFault::Damaged: {
            std::string moveError;
            const std::string aside = MoveAside(path, moveError);
            if (aside.empty())
                log.Warning("settings: " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                            moveError + ")" + lost + ". Move the file away by hand; the game makes a new one.");
            else if (std::string freshError; auto fresh = SqliteSettingsStore::Open(path, log, fault, freshError)) {
                // A fresh file at once, so what this run earns is kept.
                log.Warning("settings: " + path + " is damaged (" + reason + "); it was kept as " + aside +
                            " and progress starts again from defaults in a new " + path + ".");
                return fresh;
            } else {
                log.Warning("settings: " + path + " is damaged (" + reason + "); it was kept as " + aside +
                            ", but a new file cannot be made (" + freshError + ")" + lost +
                            ". Check the data directory's permissions or choose another with --data-dir.");
            }
            break;
        }
        case StoreFault::Locked:
            log.Warning("settings: " + path + " is locked by another process (" + reason + ")" + lost +
                        ". Close the other copy of the game and restart.");
            break;
        default:
            log.Warning("settings: cannot open " + path + " (" + reason + ")" + lost +
                        ". Check the file's permissions or choose another directory with --data-dir.");
            break;
    }
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace twinhand
