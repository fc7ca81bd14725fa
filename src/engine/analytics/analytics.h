#pragma once
// The analytics SDK: told when a level starts and when it finishes.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/service.h"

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
// What the game tells the events about the level in play when one is written.
struct EventContext {
    int levelIndex = -1;    // in GameManager.levels; -1 when unknown
    std::string levelName;  // the level object's name
    int coins = -1;         // the stored coin total
    float progress = -1;    // 0 at the start of the level to 1 at the finishing line; -1 unknown
    double gameTime = 0;    // seconds of game time, for the duration of a level
};

// Events of schema version 1 (docs/files.md, "Events"): the two events keep their first fields, in
// that order, and add the schema version, the wall-clock time (UTC, ISO 8601), the session (one id
// per run), the build version and platform, the level index and name, and for a finished level the
// result, its duration in game seconds, the coin total and how far the player got.
inline constexpr int kEventSchemaVersion = 1;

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
    // From then on every event carries the schema's fields; context is asked at each event.
    // Without it the events hold only their first fields (tests of the bare sink).
    void StartSession(std::string version, std::string platform, std::function<EventContext()> context);

private:
    [[nodiscard]] std::string SchemaFields(const EventContext& context) const;
    void WriteLine(const std::string& line);
    std::string path_;
    Log* log_;
    int fd_ = -1;
    long long size_ = 0;  // up to the end of the last whole line
    long long maxBytes_;
    std::string openError_;
    bool warnedWrite_ = false;
    std::string session_;
    std::string version_;
    std::string platform_;
    std::function<EventContext()> context_;
    double startedAt_ = -1;  // game time of the last level_started
};

// A JSON string literal for text (quotes and escapes included).
[[nodiscard]] std::string JsonQuote(std::string_view text);
// A JSON number that always shows a decimal point: 1 -> "1.0", 0.25 -> "0.25".
[[nodiscard]] std::string JsonDecimal(float value);

}  // namespace twinhand
