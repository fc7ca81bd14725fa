#pragma once
// Where the player's files live (settings.db, events.jsonl, twinhand.log):
// $XDG_DATA_HOME/twinhand, else ~/.local/share/twinhand.
#include <string>

namespace twinhand {

// The default data directory for this user (not created here).
[[nodiscard]] std::string DefaultDataDir();
// Creates dir (and its parents) when missing; false with a reason in error when it cannot.
bool EnsureDirectory(const std::string& dir, std::string& error);

}  // namespace twinhand
