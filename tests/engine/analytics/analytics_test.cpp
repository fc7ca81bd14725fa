/*
 * Checks the analytics sink that appends game events to a file as JSON, one object per line, by
 * writing through it and reading the file back. The tests pin the exact text of the lines, what
 * happens to a file that already exists or ends in a broken line, and how a size bound moves old
 * lines to a second file. A path that cannot be opened must leave the sink usable but silent. The
 * sink is often closed before the file is read, by a scope or by using a temporary, so that the
 * final state is what gets compared.
 */
#include "engine/analytics/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "support/capture_sink.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

// Splits on line breaks and drops them, so a last line without its break looks the same as a
// complete one. Tests that care about the difference read the raw bytes instead. A missing file
// gives an empty list.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, WritesOneObjectPerLineWithExactlyTheFormatsFields) {
    testing::TempDir dir;
    Log log;
    {
        JsonLinesAnalytics analytics(dir.File("events.jsonl"), log);
        analytics.LevelStarted("7");
        analytics.LevelFinished(true, 1.0f, "7");
        // Lines are flushed as they are written, not when the sink closes.
        EXPECT_EQ(Lines(dir.File("events.jsonl")).size(), 2u);
        analytics.LevelFinished(false, 0.0f, "8");
        analytics.LevelFinished(true, 0.25f, "a\"b");
    }
    const auto lines = Lines(dir.File("events.jsonl"));
    ASSERT_EQ(lines.size(), 4u);
    // Compared as text, so the order of the fields and the "1.0" form of the score are part of the
    // format, not just the values.
    EXPECT_EQ(lines[0], R"({"event":"level_started","level":"7"})");
    EXPECT_EQ(lines[1], R"({"event":"level_finished","success":true,"score":1.0,"level":"7"})");
    EXPECT_EQ(lines[2], R"({"event":"level_finished","success":false,"score":0.0,"level":"8"})");

    const auto started = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(started.at("event"), "level_started");
    EXPECT_EQ(started.at("level"), "7");
    // The level name of this line contains a quote. Parsing gives it back unchanged only if the
    // writer escaped it; the field count shows that nothing was added.
    const auto finished = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(finished.size(), 4u);
    EXPECT_EQ(finished.at("event"), "level_finished");
    EXPECT_TRUE(finished.at("success").is_boolean());
    EXPECT_TRUE(finished.at("score").is_number_float());
    EXPECT_DOUBLE_EQ(finished.at("score").get<double>(), 0.25);
    EXPECT_EQ(finished.at("level"), "a\"b");
}

TEST(JsonLinesAnalytics, AppendsToAnExistingFile) {
    testing::TempDir dir;
    Log log;
    // Each temporary sink is closed at the end of its statement, so the second one opens a file
    // that already has a line in it.
    JsonLinesAnalytics(dir.File("events.jsonl"), log).LevelStarted("0");
    JsonLinesAnalytics(dir.File("events.jsonl"), log).LevelStarted("1");
    EXPECT_EQ(Lines(dir.File("events.jsonl")).size(), 2u);
}

// The caller reports a file that cannot be opened (one line); the events are dropped quietly.
TEST(JsonLinesAnalytics, UnopenableFileGivesItsReasonAndDropsEvents) {
    Log log;
    testing::CaptureSink capture;
    log.Attach(&capture);
    JsonLinesAnalytics analytics("/nonexistent-dir/events.jsonl", log);
    analytics.LevelStarted("1");
    analytics.LevelFinished(true, 1, "1");
    EXPECT_FALSE(analytics.IsOpen());
    EXPECT_EQ(analytics.OpenError(), "No such file or directory");
    // The sink itself logs nothing, neither on opening nor for the two dropped events; the reason
    // is only there to be asked for.
    EXPECT_TRUE(capture.lines.empty());
    log.Detach(&capture);
}

// A last line cut by a crash or a full disk is dropped before the next line is appended.
TEST(JsonLinesAnalytics, ACutLastLineIsDroppedBeforeAppending) {
    const std::string whole = "{\"event\":\"level_started\",\"level\":\"0\"}\n";
    const std::string longLine(5000, 'x');
    struct Case {
        std::string before, kept;
    };
    // The file before and what must be left of it: a fragment after a whole line, a fragment
    // alone, an intact file, and 5000 characters without a break, which are kept and closed with a
    // line break so that the new event starts on its own line.
    const Case cases[] = {
        {whole + "{\"event\":\"lev", whole},
        {"{\"eve", ""},
        {whole, whole},
        {longLine, longLine + "\n"},  // no line break in sight: not ours to cut
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        dir.Write("events.jsonl", c.before);
        Log log;
        JsonLinesAnalytics(dir.File("events.jsonl"), log).LevelStarted("1");
        // Read as raw bytes, since Lines would hide whether the line breaks are where they should
        // be.
        std::ifstream in(dir.File("events.jsonl"), std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, c.kept + "{\"event\":\"level_started\",\"level\":\"1\"}\n") << c.before.substr(0, 40);
    }
}

TEST(JsonDecimal, AlwaysShowsADecimalPoint) {
    EXPECT_EQ(JsonDecimal(1.0f), "1.0");
    EXPECT_EQ(JsonDecimal(0.0f), "0.0");
    EXPECT_EQ(JsonDecimal(-3.0f), "-3.0");
    EXPECT_EQ(JsonDecimal(0.5f), "0.5");
    // The nearest float to 1e20 is 100000002004087734272, shown here with nine significant digits.
    // It already has a point, so no ".0" is added.
    EXPECT_EQ(JsonDecimal(1e20f), "1.00000002e+20");
}

}  // namespace
}  // namespace twinhand

namespace twinhand {
namespace {

// A bounded file starts anew past its bound, the part before kept as .1; no line is split.
TEST(JsonLinesAnalytics, ABoundedFileRollsOverToItsPreviousPart) {
    testing::TempDir dir;
    Log log;
    {
        // Two lines fit in 100 bytes and a third does not, so the file starts anew before event 2
        // and again before event 4. The second roll replaces the .1 file: events 0 and 1 are gone,
        // 2 and 3 are in .1, and 4 is alone in the current file.
        JsonLinesAnalytics analytics(dir.File("events.jsonl"), log, 100);
        for (int i = 0; i < 5; ++i) analytics.LevelStarted(std::to_string(i));  // 40 bytes a line
    }
    EXPECT_EQ(Lines(dir.File("events.jsonl")), (std::vector<std::string>{R"({"event":"level_started","level":"4"})"}));
    EXPECT_EQ(Lines(dir.File("events.jsonl.1")).size(), 2u);
}

}  // namespace
}  // namespace twinhand
