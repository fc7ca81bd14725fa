/*
 * Passes each line synchronously to the attached sinks, in the order they were attached. The
 * stderr sink drops lines below its least level, while the file sink writes all it gets. Both use
 * the same "level: text" form.
 */
#include "platform/core/log.h"

#include <algorithm>

namespace twinhand {

void Log::Write(LogLevel level, std::string_view text) {
    for (LogSink* sink : sinks_) sink->Write(level, text);
}

void Log::Attach(LogSink* sink) {
    // Attaching a sink twice has no effect, so no line is doubled.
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
    // Reached only by a value outside the enumerators.
    return "info";
}

void StderrSink::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < static_cast<int>(least_)) return;
    // The precision bounds the read, because a string_view need not end in a null.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view text) {
    // If the file could not be opened, lines are dropped silently.
    if (!file_) return;
    std::fprintf(file_, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushing hands each line to the system at once, so a later crash does not lose it.
    std::fflush(file_);
}

int CaptureSink::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace twinhand
