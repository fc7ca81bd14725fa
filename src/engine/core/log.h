#pragma once
// The diagnostic log: debug, information, warning and error lines. Lines go to every attached sink (stderr,
// twinhand.log, a test capture). The log object is owned by whoever runs the game; code reaches
// it through the world it runs in.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace twinhand {

enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; detach before a sink dies.
    void Attach(LogSink* sink);
    void Detach(LogSink* sink);

private:
    std::vector<LogSink*> sinks_;
};

// Writes "warning: text" lines to stderr, from a least level on (headless runs keep stdout and
// stderr for results and problems; the file log keeps everything).
class StderrSink final : public LogSink {
public:
    explicit StderrSink(LogLevel least = LogLevel::Info) : least_(least) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    LogLevel least_;
};

// Appends lines to a file, flushed per line. With maxBytes above 0 the file is bounded: once a
// line would take it past maxBytes it is renamed to path + ".1" (replacing the one before) and a
// fresh file is started.
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path, long maxBytes = 0);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::string path_;
    long maxBytes_;
    long size_ = 0;
    std::FILE* file_ = nullptr;
};

[[nodiscard]] const char* LevelName(LogLevel level);

}  // namespace twinhand
