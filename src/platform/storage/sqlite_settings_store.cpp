/*
 * Keeps settings in an SQLite file, reading each key on demand and remembering the answer. A
 * getter looks first at unsaved_, which holds writes the file refused, then at its own cache, then
 * at the database, where numbers and numeric text are converted if they fit. Write clears both
 * caches for its key, so they cannot outlive a change. A value that cannot be converted gives the
 * default, after ReportUnreadable has tried to keep a copy of the store. OpenSettingsStore picks
 * between this store, a fresh one and a MemorySettingsStore.
 */
#include "platform/storage/sqlite_settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_dir.h"

namespace twinhand {
namespace {

// Masking to the low byte leaves the primary result code, so an extended code falls in with its
// family: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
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
    // Steps past the first row to the end, so an error raised by a later row is still returned.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Fixed-width local time, so names made from it sort by time within one time zone setting.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A free "<path>.corrupt-<time>" name for a store kept aside.
std::string AsideName(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // Two stores set aside within one second would share a name; the later one gets -1, then -2. A
    // leftover -wal also counts as taken, since SQLite would pair it with the file given that
    // name.
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves path (and its WAL companions, which belong to it) to a free "<path>.corrupt-<time>" name.
// Returns the new name, or "" with a reason when it could not be moved.
std::string MoveAside(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    const std::string aside = AsideName(path);
    std::error_code ec;
    // The main file moves before its companions, so a failure here leaves the whole set in place
    // under its old name.
    fs::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return "";
    }
    // A WAL can hold commits that are not yet in the main file, so it has to follow under the
    // matching name. Errors are ignored here, because the main file has already moved.
    for (const char* companion : {"-wal", "-shm"}) {
        if (fs::exists(path + companion, ec)) fs::rename(path + companion, aside + companion, ec);
    }
    return aside;
}

// A text as a warning quotes it: on one line and cut short.
std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // Control characters, line breaks among them, become '?' to keep the log entry on one
        // line. A text of 41 bytes shows 40 of them and then "...".
        out += ch < 0x20 || ch == 0x7f ? '?' : text[i];
    }
    return out + (text.size() > kShown ? "...'" : "'");
}

// 17 significant digits are enough to tell any two doubles apart, so 0.1 shows as
// 0.10000000000000001.
std::string Real(double v) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.17g", v);
    return shown;
}

// An optional '-' and digits only, within int.
bool ParseInt(const std::string& text, int& out) {
    // The sign is skipped only when something follows it; a lone "-" keeps i at 0 and fails the
    // digit test below.
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and more than 10 digits. Ten are enough for 2147483647, and the limit
    // keeps std::stoll from overflowing and throwing.
    if (i == text.size() || text.size() - i > 10) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    const long long v = std::stoll(text);
    // Ten digits can still be too many for an int: 2147483648 gets this far and is refused.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A decimal number and nothing else, within float.
bool ParseFloat(const std::string& text, float& out) {
    // strtod would skip leading white space, so it is refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // end must reach the end of the text, which turns away "1.5x". The other tests refuse
    // infinities, NaN and numbers such as 1e39, whose conversion to float would be undefined.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// Opens or creates the file, sets up the connection, makes sure of the table, checks the file, and
// then prepares the statements. A failure at any step sets fault and reason and returns nullptr.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, Log& log, StoreFault& fault,
                                                               std::string& reason) {
    fault = StoreFault::None;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Reads the message before closing the connection that owns it. For steps up to the integrity
    // check this is the one way out on an SQLite error.
    auto fail = [&](int code) {
        fault = FaultOf(code);
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 0);
    // A lock held elsewhere is retried for up to 250 ms before it is reported as SQLITE_BUSY.
    sqlite3_busy_timeout(db, 250);

    std::string mode;
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    // Leaving value without a type stops SQLite from converting what is stored, so the column type
    // seen by the getters is the one that was bound.
    if ((rc = Exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value NOT NULL)")) != SQLITE_OK)
        return fail(rc);
    std::string check;
    if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    // Damage shows up as text in the result rather than as an error code, so an OK from Exec is
    // not enough.
    if (check != "ok") {
        fault = StoreFault::Damaged;
        reason = "integrity check failed: " + check;
        sqlite3_close(db);
        return nullptr;
    }

    // The store takes over db here. A failing Prepare must therefore not go through fail, which
    // would close the connection a second time.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, path, log));
    if (!store->Prepare(reason)) {
        fault = StoreFault::Damaged;
        return nullptr;  // the destructor closes the connection
    }
    return store;
}

// Both statements go into members, so when the second one fails the destructor still finalizes the
// first; finalizing a null one does nothing.
bool SqliteSettingsStore::Prepare(std::string& reason) {
    // A settings table with other columns makes these fail: the file is not ours to use.
    if (sqlite3_prepare_v3(db_, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &select_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        reason = std::string("unexpected settings table: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Both statements go before the connection, because sqlite3_close fails with SQLITE_BUSY while
    // any remain.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) {
    // A value here is newer than the one in the file, so it must be looked up first. It follows
    // the same exact conversion as the memory store.
    if (!unsaved_.empty()) {
        auto it = unsaved_.find(std::string(key));
        int exact = defaultValue;
        if (it != unsaved_.end())
            return it->second.isInt ? it->second.i : ExactInt(it->second.f, exact) ? exact : defaultValue;
    }
    // An empty optional records that the key was absent rather than the default used then, so a
    // later call with another default gets its own.
    if (const auto read = intsRead_.find(std::string(key)); read != intsRead_.end())
        return read->second.value_or(defaultValue);
    int result = defaultValue;
    std::string unreadable;  // the stored value, when it cannot be read as an int
    // The key is bound without a copy, which works because the step and the reset both happen
    // while the caller's view is alive.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    if (found) {
        // Each case sets either result or unreadable. The converters leave result alone when they
        // refuse, so 7.0 and the text '7' read as 7, while 7.5 and '7a' end up in unreadable.
        switch (sqlite3_column_type(select_, 0)) {
            case SQLITE_INTEGER: {
                const std::int64_t v = sqlite3_column_int64(select_, 0);
                if (v >= INT32_MIN && v <= INT32_MAX)
                    result = static_cast<int>(v);
                else
                    unreadable = "the integer " + std::to_string(v);
                break;
            }
            case SQLITE_FLOAT:
                if (const double v = sqlite3_column_double(select_, 0); !ExactInt(v, result))
                    unreadable = "the real " + Real(v);
                break;
            case SQLITE_TEXT:
                if (const std::string text = ColumnText(); !ParseInt(text, result))
                    unreadable = "the text " + Quoted(text);
                break;
            // NOT NULL rules out a null, so a blob is what remains.
            default: unreadable = "a blob of " + std::to_string(sqlite3_column_bytes(select_, 0)) + " bytes"; break;
        }
    }
    // The column data is gone after the reset, so everything needed has been copied by now. The
    // reset also ends the read, which would otherwise stay open until the next use of select_.
    sqlite3_reset(select_);
    // Only readable or absent values are cached. An unreadable one is fetched again on each call,
    // but reported once.
    if (unreadable.empty()) {
        intsRead_.emplace(key, found ? std::optional<int>(result) : std::nullopt);
        return result;
    }
    ReportUnreadable(key, unreadable, "an integer", std::to_string(defaultValue));
    return defaultValue;
}

// The same three lookups as GetInt, with a cache of its own, because one stored value can be
// readable as one type and not as the other: 0.5 is a float but no int.
float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) {
    if (!unsaved_.empty()) {
        auto it = unsaved_.find(std::string(key));
        float exact = defaultValue;
        if (it != unsaved_.end())
            return !it->second.isInt ? it->second.f : ExactFloat(it->second.i, exact) ? exact : defaultValue;
    }
    if (const auto read = floatsRead_.find(std::string(key)); read != floatsRead_.end())
        return read->second.value_or(defaultValue);
    float result = defaultValue;
    std::string unreadable;  // the stored value, when it cannot be read as a float
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    if (found) {
        switch (sqlite3_column_type(select_, 0)) {
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(select_, 0);
                // A REAL is rounded to the nearest float. What SetFloat stored comes back
                // unchanged, since widening a float to double loses nothing. Beyond FLT_MAX it
                // counts as unreadable.
                if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
                    result = static_cast<float>(v);
                else
                    unreadable = "the real " + Real(v);
                break;
            }
            case SQLITE_INTEGER:
                // Accepted up to 16777216 either way from zero; 16777217 is unreadable as a float.
                if (const std::int64_t v = sqlite3_column_int64(select_, 0); !ExactFloat(v, result))
                    unreadable = "the integer " + std::to_string(v);
                break;
            case SQLITE_TEXT:
                if (const std::string text = ColumnText(); !ParseFloat(text, result))
                    unreadable = "the text " + Quoted(text);
                break;
            default: unreadable = "a blob of " + std::to_string(sqlite3_column_bytes(select_, 0)) + " bytes"; break;
        }
    }
    sqlite3_reset(select_);
    if (unreadable.empty()) {
        floatsRead_.emplace(key, found ? std::optional<float>(result) : std::nullopt);
        return result;
    }
    ReportUnreadable(key, unreadable, "a number", Real(defaultValue));
    return defaultValue;
}

// Needs select_ to be on a row. The length comes from the byte count, so a zero byte inside the
// text does not cut it short, and the copy stays usable after the reset.
std::string SqliteSettingsStore::ColumnText() {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0))) : std::string();
}

void SqliteSettingsStore::ReportUnreadable(std::string_view key, const std::string& stored, const char* expected,
                                           const std::string& fallback) {
    // The set is shared by both getters, so a key that fails as an int and later as a float is
    // reported once.
    if (!unreadableKeys_.insert(std::string(key)).second) return;  // once per key
    // One copy serves every unreadable key of this object, and a failed attempt is not repeated.
    // The copy matters because the next Set on the key replaces the odd value in the live file.
    if (!copyTried_) {
        copyTried_ = true;
        keptCopy_ = KeepCopy(copyError_);
    }
    const std::string kept = keptCopy_.empty() ? "a copy of the store could not be kept (" + copyError_ + ")"
                                               : "a copy of the store is kept as " + keptCopy_;
    log_->Warning("settings: \"" + std::string(key) + "\" in " + path_ + " holds " + stored + ", not " + expected +
                  "; " + kept + ", and the game goes on from the default (" + fallback + ")");
}

// Copies the database through SQLite's backup interface, which also sees commits still in the WAL;
// copying settings.db alone would miss them. Returns the copy's name, or "" with a reason.
std::string SqliteSettingsStore::KeepCopy(std::string& reason) {
    const std::string aside = AsideName(path_);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(aside.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main")) {
            // -1 copies all remaining pages in a single step.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // The backup calls leave their errors on the destination connection. Asking there also
        // covers a sqlite3_backup_init that returned null.
        rc = sqlite3_errcode(copy);
    }
    if (rc != SQLITE_OK) {
        reason = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
        sqlite3_close(copy);
        std::error_code ec;
        // Removes a partial copy so that it is not mistaken for a whole one; the error from the
        // removal is ignored, as reason already holds the real cause.
        std::filesystem::remove(aside, ec);
        return "";
    }
    sqlite3_close(copy);
    return aside;
}

// Parameter 2 is bound here and parameter 1 in Write, so every setter has to bind before it calls
// Write.
void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    sqlite3_bind_int64(upsert_, 2, value);
    Write(key, true, value, 0);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    Write(key, false, 0, value);
}

// Stores the value bound by the caller under key. isInt, i and f repeat that value for unsaved_,
// in case the file refuses it.
void SqliteSettingsStore::Write(std::string_view key, bool isInt, int i, float f) {
    // Both caches are cleared, not just the one of the written type, because either getter may
    // have remembered the old value or its absence.
    intsRead_.erase(std::string(key));
    floatsRead_.erase(std::string(key));
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc == SQLITE_DONE) {
        // An older refused value would otherwise hide the one just stored, since the getters look
        // in unsaved_ first.
        if (!unsaved_.empty()) unsaved_.erase(std::string(key));
        // Runs after the commit, so what gets persisted includes this write.
        PersistDataDir();
        return;
    }
    unsaved_[std::string(key)] = {isInt, i, f};
    // Later failures are silent, though each still updates unsaved_. The reset above keeps the
    // error of the failed step, so sqlite3_errmsg still describes it.
    if (!warnedWrite_) {
        warnedWrite_ = true;
        log_->Warning("settings: cannot write " + path_ + " (" + sqlite3_errmsg(db_) +
                      "); changes are kept in memory for this run only. Free disk space or fix the file's "
                      "permissions, then restart.");
    }
}

// Returns a store in every case: the file, a fresh file after damage, or memory. The two directory
// checks come first so their warnings can name the directory instead of passing on a vaguer SQLite
// error.
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log) {
    const std::string path = dataDir + "/settings.db";
    const std::string lost = "; progress will not be saved this run";
    std::string error;
    if (!EnsureDirectory(dataDir, error)) {
        log.Warning("settings: " + error + lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }
    // Both permissions are needed to create settings.db and the companion files that SQLite keeps
    // beside it.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) {
        log.Warning("settings: the data directory " + dataDir + " is not writable, so " + path + " cannot be used" +
                    lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }

    StoreFault fault = StoreFault::None;
    std::string reason;
    if (auto store = SqliteSettingsStore::Open(path, log, fault, reason)) return store;

    // Only damage leads to a move and a second Open. For a lock or a permission problem the file
    // may be fine, so it is left in place for the next start.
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
                // The new file and the renamed one are changes to the directory that no Write has
                // persisted yet.
                PersistDataDir();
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
