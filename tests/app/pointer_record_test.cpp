// Recorded pointer files: what the recorder writes (frames, seed and frame rate) plays back
// exactly; a damaged, cut-short, old, oversized or unusual file is refused with one line naming
// the file and the line; a recording that cannot be written says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/pointer_record.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

namespace fs = std::filesystem;

// Plays a fixed list of states.
class ListSource final : public PointerSource {
public:
    // The list must not be empty, because Poll takes the index modulo its size.
    explicit ListSource(std::vector<PointerState> states) : states_(std::move(states)) {}
    // Starts over after the last state, so four states can feed any number of polls; the fifth
    // poll returns the first state again.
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
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a Load follows. Opening it replaces the earlier content, and binary mode keeps each
    // newline a single byte, which the cuts by byte offset need.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Polls until the replay is finished, handing each state back as the previous one of the next
    // poll. The result holds one state per recorded frame.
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

    // Records stroke_ with an end line, as a finished run does.
    void Record() {
        ListSource source(stroke_);
        // The seed is 2^64 - 1, the largest 64-bit value, so a detour through a signed or
        // floating-point number would show. The rate of 30 is likewise checked after loading.
        PointerRecorder recorder(source, path_, RecordingHeader{18446744073709551615ull, 30});
        ASSERT_TRUE(recorder.IsOpen());
        PointerState previous, next;
        // One poll of the recorder takes one state from the source, so exactly one pass over
        // stroke_ is recorded.
        for (size_t i = 0; i < stroke_.size(); ++i) recorder.Poll(previous, next);
        ASSERT_TRUE(recorder.Finish()) << recorder.Error();
    }

    testing::TempDir dir_;
    // Initialised from dir_, so it has to be declared after it.
    const std::string path_ = dir_.File("replay.txt");
    // A rest, a press, a drag and a release. 612.3456789f has no short exact decimal form, so it
    // comes back bit for bit only if enough digits are written (nine significant digits are enough
    // for any float); 1.0e-3f covers a very small coordinate.
    const std::vector<PointerState> stroke_ = {
        State(false, false, false, 540, 960), State(true, true, false, 540.125f, 480),
        State(false, true, false, 612.3456789f, 481.75f), State(false, false, true, 700, 1.0e-3f)};
};

TEST_F(PointerRecordTest, RecordingPlaysBackExactlyThenRestsReleased) {
    Record();
    PointerReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path_, error)) << error;
    EXPECT_EQ(replay.Header().seed, 18446744073709551615ull);
    EXPECT_EQ(replay.Header().fps, 30);
    const std::vector<PointerState> played = Play(replay);
    ASSERT_EQ(played.size(), stroke_.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].pressed, stroke_[i].pressed) << i;
        EXPECT_EQ(played[i].held, stroke_[i].held) << i;
        EXPECT_EQ(played[i].released, stroke_[i].released) << i;
        EXPECT_EQ(played[i].position, stroke_[i].position) << i;  // bit for bit
    }
    // One poll past the end, with the pointer still held at (3, 4): the replay lets go there, not
    // at the last recorded position (700, 0.001). A press can therefore not stay stuck once the
    // recording is over.
    PointerState previous = State(false, true, false, 3, 4), next;
    replay.Poll(previous, next);
    EXPECT_TRUE(next.released);
    EXPECT_FALSE(next.held);
    EXPECT_EQ(next.position, Vec2(3, 4));
}

// A recording cut at any byte, even between two lines, is refused with the line it breaks on.
TEST_F(PointerRecordTest, FileCutAtAnyByteIsRefused) {
    Record();
    const std::string full = Read();
    // Stops one byte short of the full size, since the uncut file is valid. Cut 0 is the empty
    // file.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        Write(full.substr(0, cut));
        PointerReplay replay;
        std::string error;
        ASSERT_FALSE(replay.Load(path_, error)) << "cut at " << cut;
        const std::string kept = full.substr(0, cut);
        const std::string line = "line " + std::to_string(std::count(kept.begin(), kept.end(), '\n') + 1) + ":";
        // rfind with position 0 tests only the start of the text, so the message must begin with
        // the path and line.
        EXPECT_EQ(error.rfind(path_ + ": " + line, 0), 0u) << "cut at " << cut << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(replay.FrameCount(), 0u) << "a refused file keeps no frames";
    }
}

TEST_F(PointerRecordTest, MalformedFilesNameTheLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const std::string head = "twinhand-pointer 2\nseed 7\nfps 60\n";
    // Each text breaks one rule. The 20-digit seed is above 2^64 - 1, an fps of 5 is below the
    // lower bound of 10, and 012 has a digit that is neither 0 nor 1. 1e39 is above the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {"", "line 1: expected \"twinhand-pointer 2\" (the file is empty)"},
        {"twinhand-pointer 1\n010 1 2\n",
         "line 1: a recording of an older format, without its seed and end line; record it again"},
        {"twinhand-pointer 3\n", "line 1: expected \"twinhand-pointer 2\""},
        {"twinhand-pointer 2\nseed -1\nfps 60\nend 0\n", "line 2: expected \"seed <whole number>\""},
        {"twinhand-pointer 2\nseed 99999999999999999999\nfps 60\nend 0\n", "line 2: expected \"seed"},
        {"twinhand-pointer 2\nseed 7\nfps 5\nend 0\n", "line 3: expected \"fps <10 to 1000>\""},
        {"twinhand-pointer 2\nseed 7\n", "line 3: expected \"fps"},
        {head + "010 1 2\n012 1 2\nend 2\n", "line 5: expected \"<pressed><held><released> <x> <y>\""},
        {head + "01 1 2\nend 1\n", "line 4: expected"},
        {head + "010 1\nend 1\n", "line 4: expected"},
        {head + "010 1 2 3\nend 1\n", "line 4: expected"},
        {head + "010 nan 2\nend 1\n", "line 4: expected"},
        {head + "010 1 inf\nend 1\n", "line 4: expected"},
        {head + "010 1e39 2\nend 1\n", "line 4: expected"},  // beyond a float
        {head + "010 1 2\n010 1 2", "line 5: the file ends in the middle of a line"},
        {head + "010 1 2\n", "line 5: expected the end line; the recording was cut short"},
        {head + "010 1 2\nend 2\n", "line 5: the end line counts 2 frames but the file holds 1"},
        {head + "010 1 2\nend x\n", "line 5: expected \"end <number of frames>\""},
        {head + "010 1 2\nend 1\n010 1 2\n", "line 6: nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        PointerReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(path_, error)) << c.text;
        // A search, not an equality, because several expected texts give only the beginning of the
        // message.
        EXPECT_NE(error.find(path_ + ": " + c.expected), std::string::npos) << "got: " << error;
    }
    PointerReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(path_ + ".missing", error));
    EXPECT_EQ(error, path_ + ".missing: cannot be read");
}

// Not a file the recorder wrote: a device that never ends, a folder, a file beyond the size limit.
TEST_F(PointerRecordTest, UnusualAndOversizedFilesAreRefusedBeforeReading) {
    PointerReplay replay;
    std::string error;
    // Reading this device to its end would never finish, so the refusal has to come from the kind
    // of file.
    EXPECT_FALSE(replay.Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: not a regular file; a replay reads a file written by --record");
    EXPECT_FALSE(replay.Load(fs::temp_directory_path().string(), error));
    EXPECT_NE(error.find(": not a regular file"), std::string::npos) << error;

    Write("twinhand-pointer 2\n");
    // 64 * 1024 * 1024 + 1 = 67108865 bytes, one over the limit. The valid first line stays in
    // place, and the file grows by zero bytes after it.
    fs::resize_file(path_, kMaxReplayBytes + 1);  // sparse: no disk space taken
    EXPECT_FALSE(replay.Load(path_, error));
    EXPECT_EQ(error, path_ + ": 67108865 bytes is more than a recording may hold (64 MB); record a shorter run");
}

// A full disk: the failure is seen (while recording or at the end) and named, never lost.
TEST_F(PointerRecordTest, WriteFailureIsReported) {
    ListSource source(stroke_);
    // Linux lets this device be opened but fails every write with "No space left on device", so
    // IsOpen is true and the error comes later.
    PointerRecorder recorder(source, "/dev/full", RecordingHeader{});
    ASSERT_TRUE(recorder.IsOpen());
    PointerState previous, next;
    // Frames gather in a buffer, so the first polls may still look fine. A frame line takes at
    // least 8 bytes, so 10000 of them make 80000 bytes or more; the bound keeps the loop finite if
    // no failure is ever noticed.
    for (int i = 0; i < 10000 && !recorder.Failed(); ++i) recorder.Poll(previous, next);
    EXPECT_TRUE(recorder.Failed()) << "a buffer's worth of frames reaches the disk";
    EXPECT_FALSE(recorder.Finish());
    EXPECT_EQ(recorder.Error(),
              "/dev/full: the recording cannot be written (No space left on device); it is incomplete, so free "
              "some space or choose another --record FILE");

    PointerRecorder small(source, "/dev/full", RecordingHeader{});
    // A single frame fits in the buffer, so this failure can first appear when Finish flushes it.
    small.Poll(previous, next);
    EXPECT_FALSE(small.Finish()) << "a failure at the last flush counts too";
    EXPECT_TRUE(small.Failed());
}

}  // namespace
}  // namespace twinhand
