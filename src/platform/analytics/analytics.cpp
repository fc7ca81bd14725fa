/*
 * Writes level events as lines of JSON text built by hand. Both event methods assemble a line with
 * JsonQuote and JsonDecimal and pass it to WriteLine, the one place that writes to the file. The
 * constructor opens that file for the object's whole life, and without it events are dropped
 * quietly.
 */
#include "platform/analytics/analytics.h"

#include <cmath>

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
                // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
                // negative, pass this test and be escaped wrongly.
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
    // A whole number such as 1 prints without a point and gets ".0"; 1e+10 already has an exponent
    // and stays.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path, Log& log) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_)
        log.Warning("analytics: cannot open " + path +
                    " for appending; events of this run are not recorded. Check the data directory's permissions.");
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::LevelStarted(std::string_view levelText) {
    WriteLine("{\"event\":\"level_started\",\"level\":" + JsonQuote(levelText) + "}");
}

void JsonLinesAnalytics::LevelFinished(bool success, float score, std::string_view levelText) {
    WriteLine(std::string("{\"event\":\"level_finished\",\"success\":") + (success ? "true" : "false") +
              ",\"score\":" + JsonDecimal(score) + ",\"level\":" + JsonQuote(levelText) + "}");
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Flushing hands the line to the system now, so a later crash of the game does not lose it.
    std::fflush(file_);
}

}  // namespace twinhand
