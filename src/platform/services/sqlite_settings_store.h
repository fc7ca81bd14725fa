#pragma once
// The settings store in one SQLite file (settings.db in the data directory).
//
// Format, relied on by others: one table settings(key TEXT PRIMARY KEY, value NOT NULL); ints are
// stored as INTEGER and floats as REAL. A key holding the other type reads as the default.
// WAL journal with full sync: every write is committed (and durable) before it returns, so a
// crash or power loss right after a write keeps it. The table is read once when the file is
// opened and kept in memory (this process is its only writer while it runs), so reads (the sound
// toggle at every shot) never reach SQLite. The write statement is prepared once and reused.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/settings_store.h"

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

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    SqliteSettingsStore(sqlite3* db, std::string path, Log& log) : db_(db), path_(std::move(path)), log_(&log) {}
    // Prepares the write and reads every row; false with a reason when the table is not ours.
    bool Prepare(std::string& reason);
    // A value as stored: its SQLite type (SQLITE_INTEGER, SQLITE_FLOAT or another) and number.
    struct Value {
        int type = 0;
        std::int64_t i = 0;
        double f = 0;
    };
    [[nodiscard]] const Value* Find(std::string_view key) const;
    // Steps the bound write statement and keeps the value in memory, so the next read sees it
    // even when the write failed (then it warns once).
    void Write(std::string_view key, const Value& value);

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    Log* log_;
    std::vector<std::pair<std::string, Value>> values_;  // sorted by key
    bool warnedWrite_ = false;
};

// The store the game uses: settings.db in dataDir (created when missing). When the file is
// damaged, locked or unreadable, or the directory cannot be written, logs one warning naming the
// file and what to do, moves a damaged file aside as settings.db.corrupt-<time> (never deleting
// or overwriting it) and starts a fresh settings.db; when no file can be used it returns an
// in-memory store so the game goes on.
[[nodiscard]] std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log);

}  // namespace twinhand
