/*
 * Checks a file in steps before it is taken as a store: its type and size, then its first bytes,
 * then a full open with SQLite's own check. The first step that fails sets problem and returns
 * nullptr, so SQLite sees only files that passed the earlier ones.
 */
#include "engine/storage/progress_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace twinhand {

std::unique_ptr<SqliteSettingsStore> OpenProgressFile(const std::string& path, Log& log, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        problem = "it cannot be read" + (ec ? " (" + ec.message() + ")" : std::string());
        return nullptr;
    }
    // SQLite takes an empty file for a new database, so the open below would succeed with a store
    // that holds no progress.
    if (size == 0) {
        problem = "it is empty";
        return nullptr;
    }
    if (size > static_cast<std::uintmax_t>(kProgressFileMaxBytes)) {
        problem =
            "it is larger than any progress file (at most " + std::to_string(kProgressFileMaxBytes / 1024) + " KB)";
        return nullptr;
    }
    // Not SQLite at all is said as such, not as damage.
    static constexpr char kHeader[] = "SQLite format 3";
    // sizeof counts the closing zero byte, which SQLite's header has too: 16 bytes are read and
    // compared.
    char header[sizeof kHeader] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const size_t got = file ? std::fread(header, 1, sizeof header, file) : 0;
    if (file) std::fclose(file);
    if (got < sizeof header || std::memcmp(header, kHeader, sizeof header) != 0) {
        problem = "it is not a progress file of this game (not an SQLite database)";
        return nullptr;
    }
    StoreFault fault = StoreFault::None;
    std::string reason;
    auto store = SqliteSettingsStore::Open(path, log, fault, reason);
    if (!store) {
        problem = fault == StoreFault::Damaged ? "it is damaged or not this game's (" + reason + ")"
                                               : "it cannot be opened (" + reason + ")";
        return nullptr;
    }
    return store;
}

}  // namespace twinhand
