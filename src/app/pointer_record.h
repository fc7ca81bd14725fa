#pragma once
// Recorded pointer streams: one line per frame, so that a replay plays the same game. The header
// carries what else decides the run (the seed and the headless frame rate), and an end line
// closes the file, so a recording cut short (a crash, a full disk) is refused, even when it was
// cut between two lines. File format (text):
//   twinhand-pointer 2
//   seed <seed>
//   fps <frames per second>
//   level <stored level the run started from>     (absent in files of earlier builds)
//   <pressed><held><released> <x> <y>      one line per frame, e.g. "110 270.5 480"
//   end <number of frame lines>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/pointer.h"

namespace twinhand {

struct RecordingHeader {
    unsigned long long seed = 1;
    int fps = 60;
    long long level = -1;  // the stored level the run started from; -1 when the file does not say
};

// A replay file larger than this is refused (about 18 hours of frames at 60 fps).
constexpr std::uintmax_t kMaxReplayBytes = 64u << 20;

// Passes another source through and writes every frame it produces.
class PointerRecorder final : public PointerSource {
public:
    PointerRecorder(PointerSource& inner, const std::string& path, const RecordingHeader& header);
    // Without Finish the file keeps no end line, and a replay refuses it.
    ~PointerRecorder() override;
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }
    void Poll(const PointerState& previous, PointerState& next) override;
    // A write has failed (a full disk, an I/O error); nothing more is written. Error() says why.
    [[nodiscard]] bool Failed() const { return !failure_.empty(); }
    [[nodiscard]] std::string Error() const;
    // Writes the end line and closes the file; false when any of the recording could not be
    // written (then Error() says why).
    bool Finish();

private:
    void Check(int written);

    PointerSource* inner_;
    std::string path_;
    std::FILE* file_;
    long long frames_ = 0;
    std::string failure_;
};

// Plays a recorded stream back; after its end the pointer rests released.
class PointerReplay final : public PointerSource {
public:
    // Reads the whole file; false with "file: [line N: ]reason" in error when it is not a regular
    // file, too large, malformed, of the older format or cut short (then no frame is kept).
    bool Load(const std::string& path, std::string& error);
    void Poll(const PointerState& previous, PointerState& next) override;
    [[nodiscard]] const RecordingHeader& Header() const { return header_; }
    [[nodiscard]] bool Finished() const { return next_ >= frames_.size(); }
    [[nodiscard]] size_t FrameCount() const { return frames_.size(); }

private:
    bool Parse(const std::string& path, const std::string& text, std::string& error);

    RecordingHeader header_;
    std::vector<PointerState> frames_;
    size_t next_ = 0;
};

}  // namespace twinhand
