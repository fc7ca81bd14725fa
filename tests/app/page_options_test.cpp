// The web page's few arguments: what the boot script passes is read as the desktop reads it, and
// anything else (a mistyped flag, a missing value, a seed from the address that is not a number)
// is one error line and exit code 2, not a game started on defaults.
#include "app/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/command_line.h"

namespace twinhand {
namespace {

int Parse(std::vector<std::string> args, Options& o) {
    return testing::ParseCommandLine(ParsePageOptions, std::move(args), o);
}

TEST(PageOptionsTest, ReadsWhatTheBootScriptPasses) {
    Options o;
    ASSERT_EQ(Parse({"--content", "/content", "--bot", "auto", "--seed", "18446744073709551615"}, o), -1);
    EXPECT_EQ(o.content, "/content");
    EXPECT_EQ(o.bot, BotKind::Auto);
    EXPECT_TRUE(o.botInWindow) << "the bot steers the page in place of the finger";
    EXPECT_EQ(o.seed, 18446744073709551615ULL);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_FALSE(o.headless);

    Options plain;
    ASSERT_EQ(Parse({"--data-dir", "/data"}, plain), -1);
    EXPECT_EQ(plain.dataDir, "/data");
    EXPECT_FALSE(plain.botInWindow);
    EXPECT_FALSE(plain.seedGiven);
    EXPECT_EQ(plain.seed, 1u);
}

TEST(PageOptionsTest, RejectsWhatItDoesNotKnow) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "12x"},
        {"--seed", ""},
        {"--bot", "smart"},
        {"--seed", "99999999999999999999"},
        {"/content"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        Options o;
        EXPECT_EQ(Parse(args, o), 2);
    }
}

}  // namespace
}  // namespace twinhand
