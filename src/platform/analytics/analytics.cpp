/*
 * Builds each event as text and writes it at size_, the offset just past the last whole line. The
 * constructor finds that offset in the existing file, and WriteLine moves it on only after a
 * complete write, so an event that fails leaves the next one starting at the same place. A
 * negative fd_ means there is no open file, and WriteLine then returns at once.
 */
#include "platform/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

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
    // 1 prints as "1" and gains ".0", but 1e10 prints as "1e+10", already a valid JSON number that
    // a suffix would break.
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
    // end counts the bytes to keep, so the byte tested is end - 1. In a file of 10 bytes whose
    // last break is byte 6, the result is 7. A failed read returns size, so nothing is cut on a
    // guess.
    for (long long end = size; end > from; --end) {
        char c = 0;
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
    // Opened for reading too, because WholeLinesEnd looks at the old content. O_APPEND is left out
    // since on Linux it makes pwrite ignore its offset.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        openError_ = std::strerror(errno);
        return;
    }
    const off_t size = lseek(fd_, 0, SEEK_END);
    bool addBreak = false;
    size_ = WholeLinesEnd(fd_, size < 0 ? 0 : static_cast<long long>(size), addBreak);
    if (size_ < size && ftruncate(fd_, static_cast<off_t>(size_)) != 0) size_ = size;
    if (addBreak && pwrite(fd_, "\n", 1, static_cast<off_t>(size_)) == 1) ++size_;
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonLinesAnalytics::LevelStarted(std::string_view levelText) {
    WriteLine("{\"event\":\"level_started\",\"level\":" + JsonQuote(levelText) + "}");
}

void JsonLinesAnalytics::LevelFinished(bool success, float score, std::string_view levelText) {
    WriteLine(std::string("{\"event\":\"level_finished\",\"success\":") + (success ? "true" : "false") +
              ",\"score\":" + JsonDecimal(score) + ",\"level\":" + JsonQuote(levelText) + "}");
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (fd_ < 0) return;
    const std::string whole = line + "\n";
    // With maxBytes 100 and size_ 90, a 10-byte line still fits and an 11-byte one starts a new
    // file. An empty file is never renamed, so a single line longer than the limit is still
    // written.
    if (maxBytes_ > 0 && size_ > 0 && size_ + static_cast<long long>(whole.size()) > maxBytes_) {
        ::close(fd_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        // O_TRUNC matters when the rename fails: the old file is then still at path and is
        // emptied.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        size_ = 0;
        if (fd_ < 0) return;
    }
    const ssize_t written = pwrite(fd_, whole.data(), whole.size(), static_cast<off_t>(size_));
    if (written == static_cast<ssize_t>(whole.size())) {
        size_ += static_cast<long long>(whole.size());
        return;
    }
    // Read before ftruncate, which could overwrite errno.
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
