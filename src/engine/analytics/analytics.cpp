/*
 * Writes level events as JSON objects, one per line, to a file that may be bounded in size. The
 * constructor opens the file and repairs its tail, the event methods build a line, and WriteLine
 * puts it at size_, the end of the last whole line. StartSession has to come before the events
 * that should carry the schema fields, because they are added only once context_ is set.
 */
#include "engine/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "engine/core/log.h"

namespace twinhand {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, pass as a control character and be escaped. As unsigned it is copied
                // through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string JsonDecimal(float value) {
    if (!std::isfinite(value)) return "null";  // JSON has no infinities
    char buf[32];
    // Nine significant digits are enough to read the same float back.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    std::string s = buf;
    // 1 prints as "1" and becomes "1.0"; 1e10 prints as "1e+10" and is left alone, since ".0"
    // after an exponent would not be valid JSON.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

namespace {
// Where the file's whole lines end: after its last line break. Lines are short, so the break is
// looked for in the last 4 KiB only: a shorter file without one is all one cut line (0); a longer
// one without one is not cut here, and a break is added after it instead.
long long WholeLinesEnd(int fd, long long size, bool& addBreak) {
    constexpr long long kLookBack = 4096;
    addBreak = false;
    const long long from = size > kLookBack ? size - kLookBack : 0;
    // end is the offset just past the byte being read: in a 30-byte file whose last break is at
    // offset 19, the result is 20 and the ten bytes after it are the cut line.
    for (long long end = size; end > from; --end) {
        char c = 0;
        // A failed read reports the full size, so nothing is cut on a guess.
        if (pread(fd, &c, 1, static_cast<off_t>(end - 1)) != 1) return size;
        if (c == '\n') return end;
    }
    if (from == 0) return 0;
    addBreak = true;
    return size;
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path, Log& log, long long maxBytes)
    : path_(path), log_(&log), maxBytes_(maxBytes) {
    // Read access is needed to look for the last line break. O_APPEND is left out because writes
    // go to an explicit offset, and on Linux pwrite ignores that offset on a file opened for
    // appending.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        openError_ = std::strerror(errno);
        return;
    }
    const off_t size = lseek(fd_, 0, SEEK_END);
    bool addBreak = false;
    size_ = WholeLinesEnd(fd_, size < 0 ? 0 : static_cast<long long>(size), addBreak);
    // If the cut fails, size_ goes back to the real end of the file, so the next write does not
    // land on top of bytes still there.
    if (size_ < size && ftruncate(fd_, static_cast<off_t>(size_)) != 0) size_ = size;
    if (addBreak && pwrite(fd_, "\n", 1, static_cast<off_t>(size_)) == 1) ++size_;
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {
// Now as UTC ISO 8601 with milliseconds: "2027-01-02T19:40:00.123Z".
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts belong to one moment.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

std::string SessionId() {
    std::random_device device;
    char text[20];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// Three decimals, so 12.3456 gives "12.346"; infinities and NaN become null, as JSON has no form
// for them.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}
}  // namespace

void JsonLinesAnalytics::StartSession(std::string version, std::string platform,
                                      std::function<EventContext()> context) {
    session_ = SessionId();
    version_ = std::move(version);
    platform_ = std::move(platform);
    context_ = std::move(context);
}

// Starts with a comma and leaves the object open, so it can only follow an existing field and the
// caller adds the closing brace.
std::string JsonLinesAnalytics::SchemaFields(const EventContext& c) const {
    return ",\"schema\":" + std::to_string(kEventSchemaVersion) + ",\"time\":" + JsonQuote(UtcNow()) +
           ",\"session\":" + JsonQuote(session_) + ",\"version\":" + JsonQuote(version_) +
           ",\"platform\":" + JsonQuote(platform_) +
           ",\"level_index\":" + (c.levelIndex >= 0 ? std::to_string(c.levelIndex) : "null") +
           ",\"level_name\":" + JsonQuote(c.levelName);
}

void JsonLinesAnalytics::LevelStarted(std::string_view levelText) {
    std::string line = "{\"event\":\"level_started\",\"level\":" + JsonQuote(levelText);
    if (context_) {
        const EventContext c = context_();
        // Kept for LevelFinished, which subtracts it from its own game time: a start at 12.0 and a
        // finish at 47.25 give 35.250. Without a recorded start the duration is null.
        startedAt_ = c.gameTime;
        line += SchemaFields(c);
    }
    WriteLine(line + "}");
}

void JsonLinesAnalytics::LevelFinished(bool success, float score, std::string_view levelText) {
    std::string line = std::string("{\"event\":\"level_finished\",\"success\":") + (success ? "true" : "false") +
                       ",\"score\":" + JsonDecimal(score) + ",\"level\":" + JsonQuote(levelText);
    if (context_) {
        const EventContext c = context_();
        line += SchemaFields(c) + ",\"result\":" + (success ? "\"completed\"" : "\"failed\"") +
                ",\"duration_s\":" + (startedAt_ >= 0 ? Number(c.gameTime - startedAt_) : "null") +
                ",\"coins\":" + (c.coins >= 0 ? std::to_string(c.coins) : "null") +
                ",\"progress\":" + (c.progress >= 0 ? Number(c.progress) : "null");
    }
    WriteLine(line + "}");
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (fd_ < 0) return;
    const std::string whole = line + "\n";
    // With a limit of 1000 and 950 bytes used, a 50-byte line still fits and a 60-byte line starts
    // a fresh file. The size_ > 0 test lets a line longer than the whole limit go into an empty
    // file instead of renaming that empty file away.
    if (maxBytes_ > 0 && size_ > 0 && size_ + static_cast<long long>(whole.size()) > maxBytes_) {
        ::close(fd_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        size_ = 0;
        // fd_ stays negative here, so later events return at the top and IsOpen() turns false.
        if (fd_ < 0) return;
    }
    const ssize_t written = pwrite(fd_, whole.data(), whole.size(), static_cast<off_t>(size_));
    if (written == static_cast<ssize_t>(whole.size())) {
        // size_ moves only after a whole line is written, so after a failure the next event starts
        // at the same offset.
        size_ += static_cast<long long>(whole.size());
        return;
    }
    const std::string reason = written < 0 ? std::strerror(errno) : "written in part";
    // When even this fails, the cut line stays until the next open drops it.
    (void)!ftruncate(fd_, static_cast<off_t>(size_));
    if (!warnedWrite_) {
        warnedWrite_ = true;
        log_->Warning("analytics: an event cannot be written to " + path_ + " (" + reason +
                      "); events are dropped until there is room again.");
    }
}

}  // namespace twinhand
