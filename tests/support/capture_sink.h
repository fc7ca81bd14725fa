#pragma once
// A log sink that keeps every line in memory, for tests to look at what was logged.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace twinhand {

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace testing {

class CaptureSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    // Lines whose text is exactly text.
    [[nodiscard]] int Count(std::string_view text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
    }
    [[nodiscard]] bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::vector<LogLine> lines;
};

}  // namespace testing
}  // namespace twinhand
