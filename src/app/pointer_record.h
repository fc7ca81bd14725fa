#pragma once
// Recorded pointer streams: one line per frame, so that a replay with the same seed plays the
// same game. File format (text):
//   twinhand-pointer 1
//   <pressed><held><released> <x> <y>      e.g. "110 270.5 480"
// Every line ends with a newline, so a file cut short (a crash while recording) is recognised.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/pointer.h"

namespace twinhand {

// Passes another source through and writes every frame it produces.
class PointerRecorder final : public PointerSource {
public:
    PointerRecorder(PointerSource& inner, const std::string& path);
    ~PointerRecorder() override;
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }
    void Poll(const PointerState& previous, PointerState& next) override;

private:
    PointerSource* inner_;
    std::FILE* file_;
};

// Plays a recorded stream back; after its end the pointer rests released.
class PointerReplay final : public PointerSource {
public:
    // Reads the whole file; false with "file: line N: reason" in error when it is malformed or cut
    // short (then no frame is kept).
    bool Load(const std::string& path, std::string& error);
    void Poll(const PointerState& previous, PointerState& next) override;
    [[nodiscard]] bool Finished() const { return next_ >= frames_.size(); }
    [[nodiscard]] size_t FrameCount() const { return frames_.size(); }

private:
    std::vector<PointerState> frames_;
    size_t next_ = 0;
};

}  // namespace twinhand
