#pragma once
// A progress file brought in from outside (one the player exported, or a settings.db copied from
// the desktop game): checked exactly as a launch opens the store, before it may replace the
// progress in use. What a launch would keep aside as damaged is refused here, and so is what is
// not a store at all, an empty file and one larger than any store of this game (every save copies
// the whole file into the browser's storage).
#include <memory>
#include <string>

#include "engine/storage/sqlite_settings_store.h"

namespace twinhand {

class Log;

// The largest progress file taken in; a store of this game is about 12 KB.
inline constexpr long kProgressFileMaxBytes = 256 * 1024;

// Opens the file at path as the game's store. On refusal returns nullptr with the problem, said
// for the player ("it is empty", "it is damaged (...)"). The open may bring the file into the
// form this build keeps (its journal mode), so check a copy, never the player's only one.
[[nodiscard]] std::unique_ptr<SqliteSettingsStore> OpenProgressFile(const std::string& path, Log& log,
                                                                    std::string& problem);

}  // namespace twinhand
