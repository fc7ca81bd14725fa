/*
 * Passes each log line to the attached sinks in the order they were attached, within the call to
 * Log::Write. Of the two sinks here, the stderr one filters by level. The file one tracks its own
 * size to decide when to start afresh.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstring>

namespace twinhand {

void Log::Write(LogLevel level, std::string_view text) {
    for (LogSink* sink : sinks_) sink->Write(level, text);
}

void Log::Attach(LogSink* sink) {
    // Attaching a sink twice has no effect, so its lines are not doubled.
    if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Log::Detach(LogSink* sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end()); }

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void StderrSink::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < static_cast<int>(least_)) return;
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

FileSink::FileSink(const std::string& path, long maxBytes)
    : path_(path), maxBytes_(maxBytes), file_(std::fopen(path.c_str(), "a")) {
    // Counts what earlier runs left in the file towards the limit.
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!file_) return;
    // The 3 covers the colon, the space and the newline.
    const long line = static_cast<long>(std::strlen(LevelName(level)) + text.size()) + 3;
    // An empty file takes even a line longer than maxBytes_, as renaming it would gain nothing.
    if (maxBytes_ > 0 && size_ > 0 && size_ + line > maxBytes_) {
        std::fclose(file_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        file_ = std::fopen(path_.c_str(), "w");
        size_ = 0;
        // If reopening fails, file_ stays null and later lines are dropped.
        if (!file_) return;
    }
    std::fprintf(file_, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
    size_ += line;
}

}  // namespace twinhand
