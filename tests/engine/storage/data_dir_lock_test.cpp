// One game process per data directory: the lock is exclusive while held (flock locks are per open
// file, so a second acquisition in this process stands for a second process), free again once
// released, and a directory where the lock file cannot be made says why.
#include <gtest/gtest.h>

#include "engine/storage/data_dir_lock.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

TEST(DataDirLock, IsExclusiveWhileHeldAndFreeAfterwards) {
    testing::TempDir dir;
    std::string error;
    auto first = DataDirLock::Acquire(dir.path, error);
    ASSERT_NE(first, nullptr) << error;

    EXPECT_EQ(DataDirLock::Acquire(dir.path, error), nullptr);
    EXPECT_EQ(
        error,
        dir.path +
            ": the game is already running with this data directory; quit it first, or pass another --data-dir DIR");

    first.reset();
    error.clear();
    EXPECT_NE(DataDirLock::Acquire(dir.path, error), nullptr) << error;
}

TEST(DataDirLock, MissingDirectoryIsAnError) {
    testing::TempDir dir;
    std::string error;
    EXPECT_EQ(DataDirLock::Acquire(dir.File("missing"), error), nullptr);
    EXPECT_NE(error.find(dir.File("missing/twinhand.lock") + ": cannot be opened"), std::string::npos) << error;
}

}  // namespace
}  // namespace twinhand
