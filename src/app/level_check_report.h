#pragma once
// What the level check found for each level, the verdict on it, and how it is printed.
#include <cstdio>
#include <string>
#include <vector>

#include "app/level_observer.h"
#include "app/level_usage.h"

namespace twinhand {

// One headless play of a level.
struct LevelPlay {
    bool ended = false;  // the level ended (completed or failed) within the time allowed
    LevelReport report;
    double seconds = 0;  // game time from the start of play to the end
    int warnings = 0;    // written to the log during the run
    std::string firstWarning;
};

struct LevelResult {
    int index = 0;
    LevelUsage usage;
    LevelPlay bot, idle;
};

// Whether a level is fair: the bot wins it and the idle player loses it (or may win it).
[[nodiscard]] bool Passes(const LevelResult& r);
// Why it does not pass, in a few words ("" when it passes).
[[nodiscard]] std::string Fault(const LevelResult& r);

// The line of one level: verdict, number, name, the bot's result, time, shots, kills and hit
// ratio, how long the idle player lasted, and what the level uses.
[[nodiscard]] std::string LevelLine(const LevelResult& r);
// The table of what each level uses: one row per component type (or marker, bullets, toss), one
// column per level, and how many levels use it.
void PrintUsageTable(std::FILE* out, const std::vector<LevelResult>& results);
// The closing lines: counts, the bot's handicap, and whether the check passed.
void PrintSummary(std::FILE* out, const std::vector<LevelResult>& results);

}  // namespace twinhand
