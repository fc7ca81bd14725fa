/*
 * Takes an exclusive flock on a file in the data directory and keeps its descriptor in the object;
 * closing it in the destructor gives the lock up.
 */
#include "engine/storage/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace twinhand {

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& dir, std::string& error) {
    const std::string path = dir + "/twinhand.lock";
    // O_CLOEXEC keeps the descriptor from programs started by exec, which would otherwise hold the
    // lock on after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // The file holds nothing: one the player cannot write is locked just as well read-only.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be opened (" + std::strerror(errno) +
                "); fix the data directory's permissions or pass --data-dir DIR";
        return nullptr;
    }
    // LOCK_NB makes a second process fail at once with EWOULDBLOCK instead of waiting for the
    // first to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK ? dir +
                                            ": the game is already running with this data directory; quit it first, or "
                                            "pass another --data-dir DIR"
                                      : path + ": cannot be locked (" + std::strerror(reason) + ")";
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace twinhand
