#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log file never grows past its cap: the older half is kept as .1, the one before is dropped,
// and no line is split between the two files.
TEST(LogFileTest, RotatesAtItsCapKeepingOneOlderFile) {
    testing::TempDir dir;
    const std::string path = dir.File("twinhand.log");
    {
        FileSink sink(path, 100);
        for (int i = 0; i < 30; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
    }
    EXPECT_LE(std::filesystem::file_size(path), 100u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 100u);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    EXPECT_NE(Read(path).find("info: line 29\n"), std::string::npos);
    EXPECT_EQ(Read(path).rfind("info: ", 0), 0u);
    EXPECT_EQ(Read(path + ".1").rfind("info: ", 0), 0u);
}

// A file already at its cap from earlier runs is rotated at the first new line, not appended to.
TEST(LogFileTest, CountsWhatEarlierRunsWrote) {
    testing::TempDir dir;
    const std::string path = dir.File("twinhand.log");
    dir.Write("twinhand.log", std::string(95, 'x') + "\n");
    {
        FileSink sink(path, 100);
        sink.Write(LogLevel::Warning, "fresh");
    }
    EXPECT_EQ(Read(path), "warning: fresh\n");
    EXPECT_EQ(Read(path + ".1").size(), 96u);
}

}  // namespace
}  // namespace twinhand
