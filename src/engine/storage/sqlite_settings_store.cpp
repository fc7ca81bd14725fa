/*
 * Keeps settings in one SQLite table and lets the game go on when the file cannot be read or
 * written. A write goes into unsaved_ first; Save then puts all waiting entries into one
 * transaction, at once or when the outermost group of changes ends, and forgets them only after
 * the commit. Reads look in unsaved_, then in a cache for the type asked for, then in the table.
 * OpenSettingsStore sets damaged files aside and falls back to a store in memory.
 */
#include "engine/storage/sqlite_settings_store.h"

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

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"

namespace twinhand {
namespace {

// The low byte of an SQLite result is its primary code, so the extended code 517
// (SQLITE_BUSY_SNAPSHOT) counts as 5 (SQLITE_BUSY). The choice matters to OpenSettingsStore, which
// moves a store aside only for Damaged; a code not listed here leaves the file in place.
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
    // The statement is stepped to its end even when only the first row is wanted, because a later
    // step can still report an error.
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
    // The time has a resolution of one second, so a second file kept in the same second gets "-1"
    // and the next "-2". The "-wal" name must be free as well, since a log may have been kept
    // without its store.
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves path (and its journal or write-ahead log, which belong to it) to a free "<path>.corrupt-<time>" name.
// Returns the new name, or "" with a reason when it could not be moved.
std::string MoveAside(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return "";
    }
    // SQLite finds these files by the database's name and a suffix, so they must take the same new
    // name to stay readable with it. Left behind, an old journal or log would lie beside the new
    // store made under the old name.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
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
        out += ch < 0x20 || ch == 0x7f ? '?' : text[i];
    }
    return out + (text.size() > kShown ? "...'" : "'");
}

std::string Real(double v) {
    char shown[32];
    // 17 significant digits tell any double from its neighbours, so the warning shows the stored
    // value and not a rounded one.
    std::snprintf(shown, sizeof shown, "%.17g", v);
    return shown;
}

// An optional '-' and digits only, within int.
bool ParseInt(const std::string& text, int& out) {
    // A lone "-" is not taken as a sign, so it fails the digit test below; an empty text ends at
    // the next line.
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Ten digits are enough for any int and always fit a long long, so stoll cannot throw.
    // 2147483648 gets that far and is refused by the range test.
    if (i == text.size() || text.size() - i > 10) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    const long long v = std::stoll(text);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A decimal number and nothing else, within float.
bool ParseFloat(const std::string& text, float& out) {
    // strtod would skip leading white space, so it is refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end test refuses "1.5x" and a text with a zero byte inside. strtod also accepts "inf"
    // and "nan", which isfinite stops, and 1e39 is a finite double but too large for a float.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// Opens or creates the store and checks it step by step. Until the store object exists, each
// failing path closes the connection itself; afterwards the object owns it. On failure fault tells
// the caller what may be done with the file, and reason says why.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, Log& log, StoreFault& fault,
                                                               std::string& reason) {
    fault = StoreFault::None;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually gives a connection even when the open fails, and its message lives in that
    // connection, so it is copied into reason before the close. Without a connection the text for
    // the code has to do.
    auto fail = [&](int code) {
        fault = FaultOf(code);
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 0);
    // A lock held by another connection is waited for up to 250 ms before a call reports
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 250);

    // The rollback journal keeps the whole store in settings.db between commits; switching from
    // the write-ahead log of earlier builds folds the log into the file. When the switch cannot
    // be written (a full disk, a read-only file) the store is still read in the mode it has.
    std::string mode;
    rc = Exec(db, "PRAGMA journal_mode=DELETE", &mode);
    // Damage and locks end the open here; other failures of the switch are passed over.
    if (rc != SQLITE_OK && FaultOf(rc) != StoreFault::Unreadable) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    std::string tables, pages;
    if ((rc = Exec(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &tables)) !=
        SQLITE_OK)
        return fail(rc);
    if ((rc = Exec(db, "PRAGMA page_count", &pages)) != SQLITE_OK) return fail(rc);
    // Exec returns values as text, so they are compared with "0". A new or empty file has no pages
    // and gets its table below, while a file of, say, 3 pages without the table is refused and
    // left unchanged by the CREATE.
    if (tables == "0" && pages != "0") {
        // A database without our table: another program's, or one whose changes were all in a
        // side file that is gone.
        fault = StoreFault::Damaged;
        reason = "a database without the settings table";
        sqlite3_close(db);
        return nullptr;
    }
    if (tables == "0" && (rc = Exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)")) != SQLITE_OK)
        return fail(rc);
    std::string check;
    // quick_check returns the single row "ok" when it finds nothing wrong, and otherwise rows that
    // describe the problems; Exec hands back the first one.
    if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        fault = StoreFault::Damaged;
        reason = "integrity check failed: " + check;
        sqlite3_close(db);
        return nullptr;
    }

    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, path, log));
    if (!store->Prepare(reason)) {
        fault = StoreFault::Damaged;
        return nullptr;  // the destructor closes the connection
    }
    return store;
}

// Compiles the statements once for the life of the store; reads and saves then only bind, step and
// reset them. A false result makes Open treat the file as damaged.
bool SqliteSettingsStore::Prepare(std::string& reason) {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    // BEGIN IMMEDIATE takes the write lock at the start, so a store that another process is
    // writing fails before the first upsert and not halfway through.
    if (!prepare("BEGIN IMMEDIATE", &begin_) || !prepare("COMMIT", &commit_) || !prepare("ROLLBACK", &rollback_)) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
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
    changesOpen_ = 0;
    // The last try for changes whose earlier saves failed. What still cannot be written is lost
    // with this object, so the warning names the keys.
    if (!Save()) {
        std::string keys;
        for (const auto& entry : unsaved_) keys += (keys.empty() ? "" : ", ") + entry.first;
        log_->Warning("settings: " + std::to_string(unsaved_.size()) + " change(s) of this run could not be saved to " +
                      path_ + " and are lost (" + keys + "): " + sqlite3_errmsg(db_) +
                      ". Free disk space or fix the file's permissions before playing again.");
    }
    // sqlite3_close refuses to close a connection that still has prepared statements, so they are
    // finalized first.
    for (sqlite3_stmt* statement : {select_, upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

// The newest value wins: an unsaved write, then the answer of an earlier read, then the table. A
// value that has no exact int gives the default.
int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) {
    if (!unsaved_.empty()) {
        auto it = unsaved_.find(std::string(key));
        int exact = defaultValue;
        if (it != unsaved_.end())
            return it->second.isInt ? it->second.i : ExactInt(it->second.f, exact) ? exact : defaultValue;
    }
    // An absent key is cached as nullopt and not as the default, so a later call with another
    // default gets its own one back.
    if (const auto read = intsRead_.find(std::string(key)); read != intsRead_.end())
        return read->second.value_or(defaultValue);
    int result = defaultValue;
    std::string unreadable;  // the stored value, when it cannot be read as an int
    // SQLITE_STATIC makes SQLite use the key's bytes in place; they stay valid for the step that
    // follows, and every read binds its own key first.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    if (found) {
        // The value column is declared without a type, so SQLite keeps each value in the type it
        // was stored with and a row can hold any of these. The text "12" is read as 12.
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
                // A stored 3.0 gives 3; 2.5 leaves result alone and is reported.
                if (const double v = sqlite3_column_double(select_, 0); !ExactInt(v, result))
                    unreadable = "the real " + Real(v);
                break;
            case SQLITE_TEXT:
                if (const std::string text = ColumnText(); !ParseInt(text, result))
                    unreadable = "the text " + Quoted(text);
                break;
            default: unreadable = "a blob of " + std::to_string(sqlite3_column_bytes(select_, 0)) + " bytes"; break;
        }
    }
    // The reset ends the read and its lock on the file. It also invalidates column pointers, which
    // is why ColumnText returns a copy.
    sqlite3_reset(select_);
    if (unreadable.empty()) {
        intsRead_.emplace(key, found ? std::optional<int>(result) : std::nullopt);
        return result;
    }
    // An unreadable value is not cached: the next read goes to the table again and ends here
    // again, without a second warning for the key.
    ReportUnreadable(key, unreadable, "an integer from -2147483648 to 2147483647", std::to_string(defaultValue));
    return defaultValue;
}

// Works as GetInt does, but with a cache of its own, because one stored value can read differently
// by type: 2.5 is a float here and unreadable as an int.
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
                // Only the range is tested: a real with more digits than a float can hold is
                // rounded, not refused.
                if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
                    result = static_cast<float>(v);
                else
                    unreadable = "the real " + Real(v);
                break;
            }
            case SQLITE_INTEGER:
                // Integers must convert exactly, so 16777217 is reported as unreadable instead of
                // being rounded.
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

std::string SqliteSettingsStore::ColumnText() {
    // The text is asked for before its length, since sqlite3_column_bytes then counts the bytes of
    // that text form. Passing the length keeps zero bytes inside the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 0))) : std::string();
}

void SqliteSettingsStore::ReportUnreadable(std::string_view key, const std::string& stored, const char* expected,
                                           const std::string& fallback) {
    if (!unreadableKeys_.insert(std::string(key)).second) return;  // once per key
    // One copy serves the whole run: the first unreadable key makes it, and later warnings name
    // the same file or the same error. A failed copy is not tried again.
    if (!copyTried_) {
        copyTried_ = true;
        keptCopy_ = KeepCopy(copyError_);
    }
    const std::string kept = keptCopy_.empty() ? "a copy of the store could not be kept (" + copyError_ + ")"
                                               : "a copy of the store is kept as " + keptCopy_;
    log_->Warning("settings: \"" + std::string(key) + "\" in " + path_ + " holds " + stored + ", not " + expected +
                  "; " + kept + ", and the game goes on from the default (" + fallback + ")");
}

std::string SqliteSettingsStore::KeepCopy(std::string& reason) {
    const std::string aside = AsideName(path_);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(aside.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The backup reads through the open connection, and a step of -1 copies all pages at once.
        // Errors of the start, the step and the finish are left in the destination connection, so
        // the single sqlite3_errcode below covers all three.
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main")) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(copy);
    }
    if (rc != SQLITE_OK) {
        reason = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
        // The message is taken before this close, and the close comes before the removal of what
        // may be a half-written file.
        sqlite3_close(copy);
        std::error_code ec;
        std::filesystem::remove(aside, ec);
        return "";
    }
    sqlite3_close(copy);
    return aside;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    sqlite3_bind_int64(upsert_, 2, value);
    Write(key, true, value, 0);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    Write(key, false, 0, value);
}

// Both setters end here. Each cache drops the key, since a write changes how it reads as either
// type. A second write to a key replaces the first in unsaved_, so a group saves only its last
// value. When the save fails, the entry simply stays there for the next try.
void SqliteSettingsStore::Write(std::string_view key, bool isInt, int i, float f) {
    intsRead_.erase(std::string(key));
    floatsRead_.erase(std::string(key));
    unsaved_[std::string(key)] = {isInt, i, f};
    if (changesOpen_ == 0) Save();
}

// Only the outermost end saves: from a depth of 2 the first call leaves 1 and writes nothing, the
// second reaches 0 and saves. A call without an open group does nothing.
void SqliteSettingsStore::EndChanges() {
    if (changesOpen_ > 0 && --changesOpen_ == 0) Save();
}

// For statements that return no rows. The reset makes the statement ready for its next run whether
// or not this one worked.
bool SqliteSettingsStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// Writes all waiting entries or none: the first failing step ends the loop and skips the commit.
// As unsaved_ is cleared only after the commit, the next save takes up the whole set again, and
// reads keep finding the values meanwhile.
bool SqliteSettingsStore::Save() {
    if (unsaved_.empty()) return true;
    bool saved = Step(begin_);
    for (auto it = unsaved_.begin(); saved && it != unsaved_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value.isInt)
            sqlite3_bind_int64(upsert_, 2, value.i);
        else
            sqlite3_bind_double(upsert_, 2, static_cast<double>(value.f));
        saved = Step(upsert_);
    }
    saved = saved && Step(commit_);
    if (!saved) {
        // Copied before the rollback, which would replace the connection's message with its own.
        const std::string reason = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. There may be none left: BEGIN itself can
        // fail, and SQLite rolls back by itself on some errors, such as a full disk.
        if (!sqlite3_get_autocommit(db_)) (void)Step(rollback_);
        ReportFailedSave(reason);
        return false;
    }
    // Comes before the clear, because the message counts the entries that were waiting.
    if (failedSaves_ > 0)
        log_->Warning("settings: " + path_ + " is saved again; the " + std::to_string(unsaved_.size()) +
                      " change(s) kept in memory are in it now");
    unsaved_.clear();
    failedSaves_ = 0;
    failedSinceReport_ = 0;
    PersistDataDir();
    return true;
}

// Warns at the first failure after a good save and then at most once a minute. If five more saves
// fail within that minute, they are only counted; the next one after it reports 6. The steady
// clock keeps the interval right when the system time is changed.
void SqliteSettingsStore::ReportFailedSave(const std::string& reason) {
    constexpr auto kQuietFor = std::chrono::minutes(1);
    const auto now = std::chrono::steady_clock::now();
    ++failedSinceReport_;
    if (failedSaves_++ == 0) {
        log_->Warning("settings: cannot save to " + path_ + " (" + reason +
                      "); the changes are kept in memory and saved with the next change that can be. Free disk "
                      "space or fix the file's permissions.");
    } else if (now - lastReport_ >= kQuietFor) {
        log_->Warning("settings: still cannot save to " + path_ + " (" + reason +
                      "): " + std::to_string(failedSinceReport_) + " more save(s) failed, " +
                      std::to_string(unsaved_.size()) + " change(s) wait in memory");
    } else {
        return;
    }
    lastReport_ = now;
    failedSinceReport_ = 0;
}

namespace {
// The 32-bit words of a write-ahead log's header, in the byte order its magic names.
std::uint32_t WalWord(const unsigned char* bytes, bool bigEndian) {
    // The bytes 00 00 00 01 give 1 in big-endian order and 16777216 in little-endian order. Each
    // byte is widened to an unsigned word before a shift by 24, as in an int a byte of 0x80 or
    // more would reach the sign bit.
    return bigEndian ? (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                           (std::uint32_t{bytes[2]} << 8) | bytes[3]
                     : (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
                           (std::uint32_t{bytes[1]} << 8) | bytes[0];
}

// Why the write-ahead log at walPath cannot be read ("" when it can, is empty or is missing).
// SQLite itself ignores a log whose header is damaged, and with it every change the log holds.
std::string WalDamage(const std::string& walPath) {
    constexpr size_t kHeader = 32;
    std::FILE* file = std::fopen(walPath.c_str(), "rb");
    if (!file) return "";
    unsigned char header[kHeader];
    const size_t got = std::fread(header, 1, kHeader, file);
    std::fclose(file);
    if (got == 0) return "";
    if (got < kHeader) return "cut short in its header";
    // The magic is stored big-endian in either case; its last bit names the byte order in which
    // the checksum reads its words.
    const std::uint32_t magic = WalWord(header, true);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is not a write-ahead log's";
    const bool bigEndian = magic == 0x377f0683;
    std::uint32_t s0 = 0, s1 = 0;
    // The sum runs over the first 24 bytes as three pairs of words, each half feeding the other
    // and wrapping at 32 bits. Pairs (1, 2) and (3, 4) give s0 = 1, s1 = 3, then s0 = 7, s1 = 14.
    // The stored result in bytes 24 to 31 is big-endian whatever the magic says.
    for (size_t i = 0; i < 24; i += 8) {
        s0 += WalWord(header + i, bigEndian) + s1;
        s1 += WalWord(header + i + 4, bigEndian) + s0;
    }
    if (s0 != WalWord(header + 24, true) || s1 != WalWord(header + 28, true)) return "its header checksum is wrong";
    return "";
}

// Keeps a damaged write-ahead log aside with a copy of its store, so that SQLite reads the store
// alone; one warning says so.
void KeepDamagedWalAside(const std::string& path, const std::string& damage, Log& log) {
    namespace fs = std::filesystem;
    const std::string aside = AsideName(path);
    std::error_code copyError, moveError;
    // The store is copied, as it stays in use under its own name, while the log is moved out of
    // SQLite's sight. The move waits for the copy to succeed, so the log is not parted from the
    // store it belongs to.
    if (fs::exists(path)) fs::copy_file(path, aside, copyError);
    if (!copyError) fs::rename(path + "-wal", aside + "-wal", moveError);
    if (copyError || moveError) {
        log.Warning("settings: " + path + "-wal, which holds the latest changes to " + path + ", is damaged (" +
                    damage + ") and could not be kept aside (" + (copyError ? copyError : moveError).message() +
                    "); the game goes on from what " + path + " itself holds. Move the file away by hand.");
        return;
    }
    std::error_code ignored;
    // The "-shm" file is only an index into the log that has gone; SQLite builds a new one when it
    // needs it.
    fs::remove(path + "-shm", ignored);
    log.Warning("settings: " + path + "-wal, which holds the latest changes to " + path + ", is damaged (" + damage +
                "); both were kept as " + aside + " and " + aside + "-wal, and the game goes on from what " + path +
                " itself holds.");
}
}  // namespace

// Every path returns a store: the file's own, a new one after damage, or one in memory with a
// warning that says why progress will not be saved.
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log) {
    const std::string path = dataDir + "/settings.db";
    const std::string lost = "; progress will not be saved this run";
    std::string error;
    if (!EnsureDirectory(dataDir, error)) {
        log.Warning("settings: " + error + lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }
    // SQLite makes its journal beside the database, which takes write and search permission on the
    // directory, so a writable settings.db alone is not enough.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) {
        log.Warning("settings: the data directory " + dataDir + " is not writable, so " + path + " cannot be used" +
                    lost + ". Make it writable or choose another one with --data-dir.");
        return std::make_unique<MemorySettingsStore>();
    }

    // This must come before the open, whose switch to the rollback journal removes the log.
    if (const std::string damage = WalDamage(path + "-wal"); !damage.empty()) KeepDamagedWalAside(path, damage, log);
    StoreFault fault = StoreFault::None;
    std::string reason;
    if (auto store = SqliteSettingsStore::Open(path, log, fault, reason)) return store;

    // Only a damaged file is moved away. One that is locked or cannot be opened may hold good
    // progress, so it stays in place and this run goes on in memory.
    switch (fault) {
        case StoreFault::Damaged: {
            std::string moveError;
            // The move frees the name, so the second Open below finds no file there and creates an
            // empty store.
            const std::string aside = MoveAside(path, moveError);
            if (aside.empty())
                log.Warning("settings: " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                            moveError + ")" + lost + ". Move the file away by hand; the game makes a new one.");
            else if (std::string freshError; auto fresh = SqliteSettingsStore::Open(path, log, fault, freshError)) {
                // A fresh file at once, so what this run earns is kept.
                log.Warning("settings: " + path + " is damaged (" + reason + "); it was kept as " + aside +
                            " and progress starts again from defaults in a new " + path + ".");
                // The new store has saved nothing yet, so no Save has made this call; it makes the
                // move and the new file durable.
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
