#include "app/pointer_record.h"

#include <cmath>
#include <fstream>
#include <sstream>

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
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string text = buffer.str();
    frames_.clear();
    next_ = 0;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        ++number;
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The recorder ends every line, so this one was cut off (a crash or a full disk).
            frames_.clear();
            error = path + ": line " + std::to_string(number) + ": the file ends in the middle of a line (cut short?); record it again";
            return false;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (number == 1) {
            if (line == kHeader) continue;
            error = path + ": line 1: expected \"" + std::string(kHeader) + "\"";
            return false;
        }
        char flags[4] = {};
        float x = 0, y = 0;
        char extra = 0;
        if (std::sscanf(line.c_str(), "%3s %f %f %c", flags, &x, &y, &extra) != 3 || std::string(flags).size() != 3 ||
            std::string(flags).find_first_not_of("01") != std::string::npos || !std::isfinite(x) || !std::isfinite(y)) {
            frames_.clear();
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
    if (number == 0) {
        error = path + ": line 1: expected \"" + std::string(kHeader) + "\" (the file is empty)";
        return false;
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
