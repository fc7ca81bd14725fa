#pragma once
// The settings store in one SQLite file (settings.db in the data directory).
//
// Format, relied on by others: one table settings(key TEXT PRIMARY KEY, value NOT NULL); ints are
// stored as INTEGER and floats as REAL. A key holding the other type reads as the default.
// WAL journal with full sync: every write is committed (and durable) before it returns, so a
// crash or power loss right after a write keeps it. Statements are prepared once and reused.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    bool Prepare(std::string& reason);
    // Steps the bound write statement; on failure keeps the value in memory so the next read
    // still sees it, and warns once.
    void Write(std::string_view key, bool isInt, int i, float f);

    struct Unsaved {
        bool isInt;
        int i;
        float f;
    };
    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    Log* log_;
    std::unordered_map<std::string, Unsaved> unsaved_;
    bool warnedWrite_ = false;
};

// The store the game uses: settings.db in dataDir (created when missing). When the file is
// damaged, locked or unreadable, or the directory cannot be written, logs one warning naming the
// file and what to do, moves a damaged file aside as settings.db.corrupt-<time> (never deleting
// or overwriting it) and starts a fresh settings.db; when no file can be used it returns an
// in-memory store so the game goes on.
[[nodiscard]] std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, Log& log);

}  // namespace twinhand
