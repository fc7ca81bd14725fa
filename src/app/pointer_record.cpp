#include "app/pointer_record.h"

#include <fstream>

namespace twinhand {

namespace {
constexpr const char* kHeader = "twinhand-pointer 1";
}

PointerRecorder::PointerRecorder(PointerSource& inner, const std::string& path)
    : inner_(&inner), file_(std::fopen(path.c_str(), "w")) {
    if (file_) std::fprintf(file_, "%s\n", kHeader);
}

PointerRecorder::~PointerRecorder() {
    if (file_) std::fclose(file_);
}

void PointerRecorder::Poll(const PointerState& previous, PointerState& next) {
    inner_->Poll(previous, next);
    if (!file_) return;
    // %.9g keeps every float exactly, so the replay sees the same positions.
    std::fprintf(file_, "%d%d%d %.9g %.9g\n", next.pressed ? 1 : 0, next.held ? 1 : 0, next.released ? 1 : 0,
                 static_cast<double>(next.position.x), static_cast<double>(next.position.y));
}

bool PointerReplay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = path + ": line 1: expected \"" + std::string(kHeader) + "\"";
        return false;
    }
    frames_.clear();
    next_ = 0;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        char flags[4] = {};
        float x = 0, y = 0;
        char extra = 0;
        if (std::sscanf(line.c_str(), "%3s %f %f %c", flags, &x, &y, &extra) != 3 || std::string(flags).size() != 3 ||
            std::string(flags).find_first_not_of("01") != std::string::npos) {
            error = path + ": line " + std::to_string(number) + ": expected \"<pressed><held><released> <x> <y>\" (e.g. \"010 270 480\")";
            return false;
        }
        PointerState s;
        s.pressed = flags[0] == '1';
        s.held = flags[1] == '1';
        s.released = flags[2] == '1';
        s.position = {x, y};
        frames_.push_back(s);
    }
    return true;
}

void PointerReplay::Poll(const PointerState& previous, PointerState& next) {
    if (next_ < frames_.size()) {
        next = frames_[next_++];
        return;
    }
    next = PointerState{};
    next.position = previous.position;
    next.released = previous.held;
}

}  // namespace twinhand
