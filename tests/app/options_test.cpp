// The desktop command line: what each flag sets (and what the game learns from a flag being
// given), the values and combinations it refuses with exit code 2, and outputs that would land
// on the player's progress.
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/command_line.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

// Feeds the arguments to ParseOptions through the shared helper. The tests below expect -1 for a
// line that is accepted, so the program goes on, and 2, the exit code, for one that is refused.
int Parse(std::vector<std::string> args, Options& o) {
    return testing::ParseCommandLine(ParseOptions, std::move(args), o);
}

TEST(OptionsTest, EachFlagSetsItsOption) {
    Options o;
    // ASSERT rather than EXPECT, because the field checks that follow mean nothing if the line was
    // refused.
    ASSERT_EQ(Parse({"--headless", "--levels", "3", "--fps", "30", "--frames", "900", "--bot", "THUMB", "--seed", "42",
                     "--content", "/c", "--data-dir", "/d", "--record", "/tmp/run.rec", "--level", "gauntlet"},
                    o),
              -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.fps, 30);
    EXPECT_TRUE(o.fpsGiven);
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.bot, BotKind::Thumb) << "bot names in any case";
    EXPECT_FALSE(o.botInWindow) << "headless, the bot plays anyway";
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.content, "/c");
    EXPECT_TRUE(o.contentGiven);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.record, "/tmp/run.rec");
    EXPECT_EQ(o.level, "gauntlet");

    // A second command line is needed: --headless goes with neither --screenshot nor --window, as
    // the refusal test below shows.
    Options shot;
    ASSERT_EQ(Parse({"--screenshot", "/tmp/out.png", "--at", "12.5", "--window", "800x600", "--bot", "idle"}, shot),
              -1);
    EXPECT_EQ(shot.screenshot, "/tmp/out.png");
    EXPECT_DOUBLE_EQ(shot.at, 12.5);
    EXPECT_EQ(shot.windowWidth, 800);
    EXPECT_EQ(shot.windowHeight, 600);
    EXPECT_TRUE(shot.botInWindow);
    EXPECT_TRUE(shot.temporaryDataDir) << "a picture without --data-dir keeps the player's save untouched";

    // With no flags the defaults apply and the "given" marks stay false, so a seed of 1 by default
    // can be told from a 1 the player typed.
    Options plain;
    ASSERT_EQ(Parse({}, plain), -1);
    EXPECT_FALSE(plain.seedGiven || plain.fpsGiven || plain.contentGiven || plain.botInWindow ||
                 plain.temporaryDataDir);
    EXPECT_EQ(plain.seed, 1u);
    EXPECT_EQ(plain.windowWidth, 540);
    EXPECT_EQ(plain.windowHeight, 960);
    EXPECT_FALSE(plain.dataDir.empty()) << "the player's own folder";
}

TEST(OptionsTest, RefusesBadValuesAndFlagsThatDoNotGoTogether) {
    // Each row should hold one fault only, since the loop sees the exit code and not which rule
    // refused the line. That is why the bad --at values come with a --screenshot: --at alone is
    // refused for another reason. The 20-digit seed is past 18446744073709551615, the largest
    // 64-bit value, and "inf" and "0x10" are spellings that strtod would accept.
    const std::vector<std::vector<std::string>> bad = {
        {"--fps", "9"},
        {"--fps", "1001"},
        {"--levels", "0"},
        {"--frames", "1.5"},
        {"--seed", "-1"},
        {"--seed", "99999999999999999999"},
        {"--bot", "smart"},
        {"--window", "99x500"},
        {"--window", "800x9000"},
        {"--window", "800x600x"},
        {"--screenshot", ""},
        {"--screenshot", "a.png", "--at", "3601"},
        {"--screenshot", "a.png", "--at", "inf"},
        {"--screenshot", "a.png", "--at", "0x10"},
        {"--at", "5"},
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--window", "800x600"},
        {"--record", "run.rec"},
        {"--content", ""},
        {"--check-levels", "--headless"},
        {"--check-levels", "--bot", "idle"},
        {"--check-levels", "--level", "3"},
        {"--check-levels", "--stats"},
        {"--replay", "/no/such/recording"},
        {"--speed", "2"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string shown;
        // The quotes keep an empty argument visible in the failure message, as in '--content' ''.
        for (const std::string& a : args) shown += " '" + a + "'";
        EXPECT_EQ(Parse(args, o), 2) << shown;
    }
}

TEST(OptionsTest, RefusesAPictureOrRecordingThatWouldOverwriteTheProgress) {
    testing::TempDir data;
    testing::TempDir elsewhere;
    data.Write("settings.db", "progress");
    namespace fs = std::filesystem;
    // A second name for the same file in an unrelated folder: comparing paths cannot reveal it,
    // only comparing the files themselves. Both temporary folders must be on one file system, or
    // making the link throws.
    fs::create_hard_link(data.File("settings.db"), elsewhere.File("copy.db"));

    // Four ways to hit the progress: the save itself, a new file in its folder, the hard link, and
    // a path that leaves the folder and comes back, such as /tmp/x/../x/settings.db. The last one
    // passes --headless because --record is refused without it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--screenshot", data.File("settings.db")},
          std::vector<std::string>{"--screenshot", data.File("new.png")},
          std::vector<std::string>{"--screenshot", elsewhere.File("copy.db")},
          std::vector<std::string>{"--headless", "--record",
                                   data.path + "/../" + fs::path(data.path).filename().string() + "/settings.db"}}) {
        std::vector<std::string> withData = args;
        // The folder comes after the output flag, so the two can only be compared once the whole
        // line has been read.
        withData.insert(withData.end(), {"--data-dir", data.path});
        Options o;
        EXPECT_EQ(Parse(withData, o), 2) << args.back();
    }
    // The same flags with a harmless target pass, which shows that the paths caused the refusals
    // above.
    Options fine;
    EXPECT_EQ(Parse({"--screenshot", elsewhere.File("out.png"), "--data-dir", data.path}, fine), -1);
}

// Keeps an environment variable as it was found.
class SavedEnv {
public:
    // Copies the value, because the pointer from getenv may not outlive a later setenv or
    // unsetenv. The name is kept as a bare pointer and must outlive this object, as a string
    // literal does.
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        // A variable that was not set is removed again, not left behind as an empty one.
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(OptionsTest, WithoutAHomeFolderOnlyAGivenDataDirPlays) {
    // Saved before the unsetenv calls and restored when the test ends, so later tests in the same
    // process find their home folder again.
    const SavedEnv home("HOME"), xdg("XDG_DATA_HOME");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    Options o;
    EXPECT_EQ(Parse({"--headless"}, o), 2) << "no folder for the progress";
    Options given;
    EXPECT_EQ(Parse({"--headless", "--data-dir", "/tmp/somewhere"}, given), -1);
    Options check;
    EXPECT_EQ(Parse({"--check-levels"}, check), -1) << "the check keeps no progress";
}

}  // namespace
}  // namespace twinhand
