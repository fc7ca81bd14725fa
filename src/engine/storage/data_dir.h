#pragma once
// Where the player's files live (settings.db, events.jsonl, twinhand.log). On the desktop:
// $XDG_DATA_HOME/twinhand, else ~/.local/share/twinhand. In the browser: /data, a folder the page
// keeps in IndexedDB.
#include <string>

namespace twinhand {

// The default data directory for this user (not created here); "" when there is none.
[[nodiscard]] std::string DefaultDataDir();
// The desktop's rule, from the environment: $XDG_DATA_HOME/twinhand, else ~/.local/share/twinhand;
// "" when neither is set (there is no place for the player's files: the caller asks for one).
[[nodiscard]] std::string XdgDataDir();
// The platform the game runs on, which decides where its files live: "linux", "web" (a page) or
// "node" (the browser build's command-line game).
[[nodiscard]] const char* RunPlatform();
// Makes what was written to the data directory durable. On the desktop a committed write already
// is; in the browser the files live in memory until this copies them to IndexedDB (in the
// background; a failure is reported in the page's console and retried at the next call).
void PersistDataDir();
// The size the growing files of the data directory (events.jsonl, twinhand.log) are kept under
// (past it a file is renamed NAME.1 and started anew); 0 for no bound. In the browser every save
// copies each changed file whole into IndexedDB, so there it is small.
[[nodiscard]] long GrowingFileLimit();
// Creates dir (and its parents) when missing; false with a reason in error when it cannot.
bool EnsureDirectory(const std::string& dir, std::string& error);

// A fresh empty directory under the system's temporary folder ($TMPDIR, else /tmp), removed with
// everything in it when this object goes: progress of a run that must not touch the player's own.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    // Empty when it could not be made.
    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace twinhand
