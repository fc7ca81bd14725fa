// Recorded pointer files: what the recorder writes plays back exactly, and a damaged or cut-short
// file is refused with one line naming the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/pointer_record.h"

namespace twinhand {
namespace {

namespace fs = std::filesystem;

// Plays a fixed list of states.
class ListSource final : public PointerSource {
public:
    explicit ListSource(std::vector<PointerState> states) : states_(std::move(states)) {}
    void Poll(const PointerState&, PointerState& next) override { next = states_[at_++ % states_.size()]; }

private:
    std::vector<PointerState> states_;
    size_t at_ = 0;
};

PointerState State(bool pressed, bool held, bool released, float x, float y) {
    PointerState s;
    s.pressed = pressed;
    s.held = held;
    s.released = released;
    s.position = {x, y};
    return s;
}

class PointerRecordTest : public ::testing::Test {
protected:
    PointerRecordTest()
        : path_((fs::temp_directory_path() / ("twinhand_replay_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string()) {}
    ~PointerRecordTest() override { std::remove(path_.c_str()); }

    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<PointerState> Play(PointerReplay& replay) {
        std::vector<PointerState> out;
        PointerState previous, next;
        while (!replay.Finished()) {
            replay.Poll(previous, next);
            out.push_back(next);
            previous = next;
        }
        return out;
    }

    std::string path_;
    const std::vector<PointerState> stroke_ = {State(false, false, false, 540, 960),
                                               State(true, true, false, 540.125f, 480),
                                               State(false, true, false, 612.3456789f, 481.75f),
                                               State(false, false, true, 700, 1.0e-3f)};
};

TEST_F(PointerRecordTest, RecordingPlaysBackExactlyThenRestsReleased) {
    {
        ListSource source(stroke_);
        PointerRecorder recorder(source, path_);
        ASSERT_TRUE(recorder.IsOpen());
        PointerState previous, next;
        for (size_t i = 0; i < stroke_.size(); ++i) recorder.Poll(previous, next);
    }
    PointerReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path_, error)) << error;
    const std::vector<PointerState> played = Play(replay);
    ASSERT_EQ(played.size(), stroke_.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].pressed, stroke_[i].pressed) << i;
        EXPECT_EQ(played[i].held, stroke_[i].held) << i;
        EXPECT_EQ(played[i].released, stroke_[i].released) << i;
        EXPECT_EQ(played[i].position, stroke_[i].position) << i;  // bit for bit
    }
    PointerState previous = State(false, true, false, 3, 4), next;
    replay.Poll(previous, next);
    EXPECT_TRUE(next.released);
    EXPECT_FALSE(next.held);
    EXPECT_EQ(next.position, Vec2(3, 4));
}

// A recording cut at any byte either is refused with the line it breaks on, or (cut exactly at
// a line end) keeps the frames before the cut.
TEST_F(PointerRecordTest, FileCutAtAnyByteIsRefusedOrKeepsWholeLines) {
    {
        ListSource source(stroke_);
        PointerRecorder recorder(source, path_);
        PointerState previous, next;
        for (size_t i = 0; i < stroke_.size(); ++i) recorder.Poll(previous, next);
    }
    const std::string full = Read();
    for (size_t cut = 0; cut < full.size(); ++cut) {
        Write(full.substr(0, cut));
        PointerReplay replay;
        std::string error;
        const bool loaded = replay.Load(path_, error);
        const std::string kept = full.substr(0, cut);
        const bool atLineEnd = cut > 0 && full[cut - 1] == '\n';
        EXPECT_EQ(loaded, atLineEnd) << "cut at " << cut << ": " << error;
        if (loaded) {
            EXPECT_EQ(replay.FrameCount(), static_cast<size_t>(std::count(kept.begin(), kept.end(), '\n') - 1));
            continue;
        }
        const std::string line = "line " + std::to_string(std::count(kept.begin(), kept.end(), '\n') + 1) + ":";
        EXPECT_EQ(error.rfind(path_ + ": " + line, 0), 0u) << "cut at " << cut << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(replay.FrameCount(), 0u) << "a refused file keeps no frames";
    }
}

TEST_F(PointerRecordTest, MalformedFilesNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "line 1: expected \"twinhand-pointer 1\" (the file is empty)"},
        {"twinhand-pointer 2\n010 1 2\n", "line 1: expected \"twinhand-pointer 1\""},
        {"twinhand-pointer 1\n010 1 2\n012 1 2\n", "line 3: expected \"<pressed><held><released> <x> <y>\""},
        {"twinhand-pointer 1\n01 1 2\n", "line 2: expected"},
        {"twinhand-pointer 1\n010 1\n", "line 2: expected"},
        {"twinhand-pointer 1\n010 1 2 3\n", "line 2: expected"},
        {"twinhand-pointer 1\n010 nan 2\n", "line 2: expected"},
        {"twinhand-pointer 1\n010 1 inf\n", "line 2: expected"},
        {"twinhand-pointer 1\n010 1e39 2\n", "line 2: expected"},  // beyond a float
        {"twinhand-pointer 1\n010 1 2\n010 1 2", "line 3: the file ends in the middle of a line"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        PointerReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(path_, error)) << c.text;
        EXPECT_NE(error.find(path_ + ": " + c.expected), std::string::npos) << "got: " << error;
    }
    PointerReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(path_ + ".missing", error));
    EXPECT_EQ(error, path_ + ".missing: cannot be read");
}

}  // namespace
}  // namespace twinhand
