#pragma once
// Keeps a second game process off a data directory: two processes on one settings.db each
// overwrite the other's progress. The lock is an advisory lock on `twinhand.lock` in the data
// directory, held while this service lives; the system drops it when the process ends, however it
// ends, so a crashed game never leaves the directory locked. The file itself stays (it holds
// nothing). Where the platform has no file locks (the browser's file system), the lock always
// succeeds: there each page keeps its own store.
#include <memory>
#include <string>

#include "engine/core/service.h"

namespace twinhand {

class DataDirLock final : public Service {
public:
    // The lock on dir (which must exist), or nullptr with one line in error: another process
    // holds it, or the lock file cannot be made.
    [[nodiscard]] static std::unique_ptr<DataDirLock> Acquire(const std::string& dir, std::string& error);
    ~DataDirLock() override;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace twinhand
