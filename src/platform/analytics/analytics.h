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
    // A file that cannot be opened logs one warning; events are then dropped.
    JsonLinesAnalytics(const std::string& path, Log& log);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void LevelStarted(std::string_view levelText) override;
    void LevelFinished(bool success, float score, std::string_view levelText) override;
    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }

private:
    void WriteLine(const std::string& line);
    std::FILE* file_ = nullptr;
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
