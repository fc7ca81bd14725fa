/*
 * Writes a pointer stream to a text file while the game plays, and feeds such a file back in place
 * of live input. The recorder writes the header in its constructor, one line for each Poll, and
 * the end line in Finish. The replay is loaded and checked as a whole first; Poll then hands out
 * one stored frame per call. Both sides share the header constants and the line order, so a change
 * to what the recorder writes needs the same change in Parse.
 */
#include "app/pointer_record.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace twinhand {

namespace {
constexpr const char* kHeader = "twinhand-pointer 2";
constexpr const char* kOldHeader = "twinhand-pointer 1";

// A whole number after "<key> " and nothing else.
bool ReadNumber(const std::string& line, const std::string& key, unsigned long long max, unsigned long long& value) {
    // A line with nothing after the space is refused here, so digits is never empty below.
    if (line.size() <= key.size() + 1 || line.compare(0, key.size() + 1, key + " ") != 0) return false;
    const std::string digits = line.substr(key.size() + 1);
    if (digits.size() > 20 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    value = std::strtoull(digits.c_str(), nullptr, 10);
    return errno != ERANGE && value <= max;
}
}  // namespace

// When the file cannot be opened, file_ stays null, IsOpen is false and Poll only passes the input
// through. The level line is left out for a negative level, which is why Parse treats it as
// optional.
PointerRecorder::PointerRecorder(PointerSource& inner, const std::string& path, const RecordingHeader& header)
    : inner_(&inner), path_(path), file_(std::fopen(path.c_str(), "w")) {
    if (file_) Check(std::fprintf(file_, "%s\nseed %llu\nfps %d\n", kHeader, header.seed, header.fps));
    if (file_ && header.level >= 0) Check(std::fprintf(file_, "level %lld\n", header.level));
}

PointerRecorder::~PointerRecorder() {
    // Finish sets file_ to null, so the file is not closed twice.
    if (file_) std::fclose(file_);
}

// Takes a printf-style result, where a negative number means failure, and also looks at the
// stream's own error flag. Only the first failure's reason is kept, since Failed() then stops
// further writes.
void PointerRecorder::Check(int written) {
    if (written >= 0 && !std::ferror(file_)) return;
    if (failure_.empty()) failure_ = std::strerror(errno);
}

std::string PointerRecorder::Error() const {
    return path_ + ": the recording cannot be written (" + failure_ +
           "); it is incomplete, so free some space or choose another --record FILE";
}

void PointerRecorder::Poll(const PointerState& previous, PointerState& next) {
    // The inner source is polled before any check, so the game keeps its input even after the
    // recording has failed.
    inner_->Poll(previous, next);
    if (!file_ || Failed()) return;
    // %.9g keeps every float exactly, so the replay sees the same positions.
    Check(std::fprintf(file_, "%d%d%d %.9g %.9g\n", next.pressed ? 1 : 0, next.held ? 1 : 0, next.released ? 1 : 0,
                       static_cast<double>(next.position.x), static_cast<double>(next.position.y)));
    ++frames_;
}

// Succeeds at most once: a second call finds no open file and returns false. After a failed write
// no end line is added, so Parse refuses the file for lacking one.
bool PointerRecorder::Finish() {
    if (!file_) return false;
    if (!Failed()) Check(std::fprintf(file_, "end %lld\n", frames_));
    // Output is buffered, so a full disk may show only at this flush. The result is mapped to 0 or
    // -1 because Check looks for a negative number, while EOF is only one of the nonzero results
    // ruled out here.
    if (!Failed()) Check(std::fflush(file_) == 0 ? 0 : -1);
    std::FILE* file = file_;
    file_ = nullptr;
    // Closing can fail too, and counts as a failed recording; an earlier reason is kept.
    if (std::fclose(file) != 0 && failure_.empty()) failure_ = std::strerror(errno);
    return !Failed();
}

bool PointerReplay::Load(const std::string& path, std::string& error) {
    // Clearing all three lets one object load again without frames, position or header left from
    // the file before.
    frames_.clear();
    next_ = 0;
    header_ = RecordingHeader{};
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file; a replay reads a file written by --record";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never brought into memory. If the size
    // cannot be had, the read below decides.
    if (!ec && size > kMaxReplayBytes) {
        error = path + ": " + std::to_string(size) + " bytes is more than a recording may hold (" +
                std::to_string(kMaxReplayBytes >> 20) + " MB); record a shorter run";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it gets past the next check and
    // Parse reports it as empty.
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    if (Parse(path, buffer.str(), error)) return true;
    // Parse stores frames as it goes; dropping them here makes Finished() true at once after a
    // failed load.
    frames_.clear();
    return false;
}

bool PointerReplay::Parse(const std::string& path, const std::string& text, std::string& error) {
    const auto fail = [&](int number, const std::string& reason) {
        error = path + ": line " + std::to_string(number) + ": " + reason;
        return false;
    };
    if (text.empty()) return fail(1, "expected \"" + std::string(kHeader) + "\" (the file is empty)");
    int number = 0;
    bool ended = false;
    for (size_t start = 0; start < text.size();) {
        ++number;
        const size_t end = text.find('\n', start);
        // The recorder ends every line, so this one was cut off (a crash or a full disk).
        if (end == std::string::npos)
            return fail(number, "the file ends in the middle of a line (cut short?); record it again");
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // the file passed through Windows
        if (ended) return fail(number, "nothing may follow the end line");
        unsigned long long value = 0;
        if (number == 1) {
            if (line == kOldHeader)
                return fail(1, "a recording of an older format, without its seed and end line; record it again");
            if (line != kHeader) return fail(1, "expected \"" + std::string(kHeader) + "\"");
            continue;
        }
        if (number == 2) {
            if (!ReadNumber(line, "seed", ULLONG_MAX, value)) return fail(2, "expected \"seed <whole number>\"");
            header_.seed = value;
            continue;
        }
        if (number == 3) {
            if (!ReadNumber(line, "fps", 1000, value) || value < 10) return fail(3, "expected \"fps <10 to 1000>\"");
            header_.fps = static_cast<int>(value);
            continue;
        }
        if (number == 4 && line.rfind("level ", 0) == 0) {
            if (!ReadNumber(line, "level", INT32_MAX, value)) return fail(4, "expected \"level <whole number>\"");
            header_.level = static_cast<long long>(value);
            continue;
        }
        if (line.rfind("end", 0) == 0) {
            if (!ReadNumber(line, "end", ULLONG_MAX, value)) return fail(number, "expected \"end <number of frames>\"");
            // The count catches lines lost or added in the middle, which an end line alone would
            // not show.
            if (value != frames_.size())
                return fail(number, "the end line counts " + std::to_string(value) + " frames but the file holds " +
                                        std::to_string(frames_.size()) + "; record it again");
            ended = true;
            continue;
        }
        char flags[4] = {};
        float x = 0, y = 0;
        char extra = 0;
        // The trailing %c makes extra text count as a fourth item: "010 270 480 7" gives 4 and is
        // refused. %3s stores at most three characters and the closing zero, which fills flags
        // exactly.
        if (std::sscanf(line.c_str(), "%3s %f %f %c", flags, &x, &y, &extra) != 3 || std::string(flags).size() != 3 ||
            std::string(flags).find_first_not_of("01") != std::string::npos || !std::isfinite(x) || !std::isfinite(y))
            return fail(number, "expected \"<pressed><held><released> <x> <y>\" (e.g. \"010 270 480\")");
        PointerState s;
        s.pressed = flags[0] == '1';
        s.held = flags[1] == '1';
        s.released = flags[2] == '1';
        s.position = {x, y};
        frames_.push_back(s);
    }
    if (number < 3)
        return fail(number + 1, number == 1 ? "expected \"seed <whole number>\"" : "expected \"fps <10 to 1000>\"");
    if (!ended)
        return fail(number + 1,
                    "expected the end line; the recording was cut short (a crash or a full disk?), record it again");
    return true;
}

void PointerReplay::Poll(const PointerState& previous, PointerState& next) {
    if (next_ < frames_.size()) {
        next = frames_[next_++];
        return;
    }
    // Past the end, a button still held in the last frame is released once: held 1 gives released
    // 1 and held 0, and the following call, seeing held 0, gives released 0. The position stays
    // where it was.
    next = PointerState{};
    next.position = previous.position;
    next.released = previous.held;
}

}  // namespace twinhand
