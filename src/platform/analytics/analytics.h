#pragma once
// The analytics SDK: told when a level starts and when it finishes.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"

namespace twinhand {

class Log;

class Analytics : public Service {
public:
    virtual void LevelStarted(std::string_view levelText) = 0;
    virtual void LevelFinished(bool success, float score, std::string_view levelText) = 0;
};

// Appends one JSON object per line to a file (events.jsonl in the data directory), flushed per
// line. The line formats are relied on by others:
//   {"event":"level_started","level":"7"}
//   {"event":"level_finished","success":true,"score":1.0,"level":"7"}
class JsonLinesAnalytics final : public Analytics {
public:
    // Appends to the file at path. A last line cut short (by a crash or a full disk) is dropped
    // first, so every line stays one whole object. When the file cannot be opened, IsOpen() is
    // false with the reason in OpenError() (the caller says so) and events are dropped. A line
    // that cannot be written whole is taken back out and warned about once. With maxBytes above 0
    // the file is bounded: once a line would take it past maxBytes it is renamed to path + ".1"
    // (replacing the one before) and a fresh file is started.
    JsonLinesAnalytics(const std::string& path, Log& log, long long maxBytes = 0);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void LevelStarted(std::string_view levelText) override;
    void LevelFinished(bool success, float score, std::string_view levelText) override;
    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
    [[nodiscard]] const std::string& OpenError() const { return openError_; }

private:
    void WriteLine(const std::string& line);
    std::string path_;
    Log* log_;
    int fd_ = -1;
    long long size_ = 0;  // up to the end of the last whole line
    long long maxBytes_;
    std::string openError_;
    bool warnedWrite_ = false;
};

// Keeps the events in memory, for tests.
class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string event;  // "level_started" or "level_finished"
        std::string level;
        bool success = false;
        float score = 0;
    };
    void LevelStarted(std::string_view levelText) override {
        events.push_back({"level_started", std::string(levelText)});
    }
    void LevelFinished(bool success, float score, std::string_view levelText) override {
        events.push_back({"level_finished", std::string(levelText), success, score});
    }
    std::vector<Event> events;
};

// A JSON string literal for text (quotes and escapes included).
[[nodiscard]] std::string JsonQuote(std::string_view text);
// A JSON number that always shows a decimal point: 1 -> "1.0", 0.25 -> "0.25".
[[nodiscard]] std::string JsonDecimal(float value);

}  // namespace twinhand
