#pragma once
// The settings store in one SQLite file (settings.db in the data directory).
//
// Format, relied on by others: one table settings(key TEXT PRIMARY KEY, value NOT NULL); ints are
// stored as INTEGER and floats as REAL. A value written otherwise (by hand or another program) is
// read when it converts exactly: a REAL holding a whole number or a TEXT of digits as an int, an
// INTEGER or a TEXT number as a float. One that does not (text, a blob, a fraction, an integer
// beyond 32 bits) reads as the default: the first time, the store is copied aside as
// settings.db.corrupt-<time>, and each such key is named once in a warning with its value.
// Rollback journal with full sync: every write is committed (and durable) in settings.db itself
// before it returns, so a crash or power loss right after a write keeps it, and between writes the
// store is that one file (in the browser, once the copy to IndexedDB that every commit starts has
// finished: PersistDataDir; a side file there would be copied whole at every save). The writes of
// one player action are one commit (SettingsChanges). A write that cannot be saved (a full disk, a
// read-only file) is kept in memory, reported, and saved with the next commit that succeeds; at the
// end of the run what could not be saved is named. Statements are prepared once and reused.
// Values read are kept in memory until their key is written: the data directory's lock keeps other
// game processes out, so the file changes only through this store (writes go to the file first).
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/storage/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace twinhand {

class Log;

enum class StoreFault {
    None,
    Damaged,     // not a database, corrupt, or without our table: the file is moved aside
    Locked,      // another process holds it
    Unreadable,  // cannot be opened or written (permissions, missing directory...)
};

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens (creating when missing) the database at path. On failure returns nullptr with the
    // kind of fault and SQLite's reason; the file is left untouched and closed.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, Log& log, StoreFault& fault,
                                                     std::string& reason);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    void BeginChanges() override { ++changesOpen_; }
    void EndChanges() override;

    [[nodiscard]] const std::string& Path() const { return path_; }
    // Writes kept in memory because they could not be saved yet.
    [[nodiscard]] size_t UnsavedCount() const { return unsaved_.size(); }

private:
    SqliteSettingsStore(sqlite3* db, std::string path, Log& log) : db_(db), path_(std::move(path)), log_(&log) {}
    bool Prepare(std::string& reason);
    // Records a write; saves at once unless changes are open.
    void Write(std::string_view key, bool isInt, int i, float f);
    // Commits every unsaved write in one transaction; on failure keeps them all in memory (reads
    // still see them) and reports it. True when nothing is left unsaved.
    bool Save();
    [[nodiscard]] bool Step(sqlite3_stmt* statement);
    // Each first failure after a success is reported at once, repeats at most once a minute.
    void ReportFailedSave(const std::string& reason);
    // The text of column 0 of the select statement's row.
    [[nodiscard]] std::string ColumnText();
    // Warns once per key that its stored value cannot be read as expected, keeping a copy of the
    // store aside the first time.
    void ReportUnreadable(std::string_view key, const std::string& stored, const char* expected,
                          const std::string& fallback);
    // Copies the store to a free settings.db.corrupt-<time> name; "" with a reason when it cannot.
    std::string KeepCopy(std::string& reason);

    struct Unsaved {
        bool isInt;
        int i;
        float f;
    };
    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string path_;
    Log* log_;
    std::unordered_map<std::string, Unsaved> unsaved_;
    // Reads as GetInt and GetFloat made them (empty: no such key), until the key is written.
    std::unordered_map<std::string, std::optional<int>> intsRead_;
    std::unordered_map<std::string, std::optional<float>> floatsRead_;
    int changesOpen_ = 0;
    int failedSaves_ = 0;  // since the last save that succeeded
    int failedSinceReport_ = 0;
    std::chrono::steady_clock::time_point lastReport_;
    std::unordered_set<std::string> unreadableKeys_;  // warned about
    bool copyTried_ = false;
    std::string keptCopy_, copyError_;
};

// The store the game uses: settings.db in dataDir (created when missing). When the file is
// damaged, locked or unreadable, or the directory cannot be written, logs one warning naming the
// file and what to do, moves a damaged file aside as settings.db.corrupt-<time> (never deleting
// or overwriting it) and starts a fresh settings.db; when no file can be used it returns an
// in-memory store so the game goes on. A damaged write-ahead log beside it (settings.db-wal, left
// by earlier builds or a crash) is kept aside with the file's copy, warned about once, and the
// game goes on from what settings.db itself holds. A store that cannot be written is still read.
[[nodiscard]] std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log);

}  // namespace twinhand
