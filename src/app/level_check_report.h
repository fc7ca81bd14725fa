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
    LevelPlay bot, thumb, idle;         // the auto bot, the thumb bot and the idle player
    std::vector<std::string> warnings;  // level_warnings.h: shown under its line, not a fault
};

// Bounds of a level: its length (the bot's time to the finish), the longest quiet stretch of the
// bot's play, and the levels that the thumb bot must win too.
constexpr double kShortestLevel = 25;
constexpr double kLongestLevel = 40;
constexpr double kLongestQuiet = 4;
constexpr int kThumbMustWinLevels = 6;  // levels 0 to 5: a new player's first minutes

// Whether a level is fair and within the campaign's bounds: the bot wins it, the idle player
// loses it (or may win it), it lasts 25 to 40 s with no quiet stretch over 4 s, and in the first
// levels the thumb bot wins it too.
[[nodiscard]] bool Passes(const LevelResult& r);
// Why it does not pass, in a few words ("" when it passes).
[[nodiscard]] std::string Fault(const LevelResult& r);

// The line of one level: verdict, number, name, length, longest quiet stretch and kills per
// second; the bot's result, shots, kills, hit ratio and closest call; the thumb bot's result and
// closest call; how long the idle player lasted, and what the level uses.
[[nodiscard]] std::string LevelLine(const LevelResult& r);
// The table of what each level uses: one row per component type (or marker, bullets, toss), one
// column per level, and how many levels use it.
void PrintUsageTable(std::FILE* out, const std::vector<LevelResult>& results);
// The warnings about the game scene as a whole (level_warnings.h), one line each, if any.
void PrintSceneWarnings(std::FILE* out, const std::vector<std::string>& warnings);
// The closing lines: counts (with the warnings of the levels and sceneWarnings more), the bot's
// handicap, and whether the check passed.
void PrintSummary(std::FILE* out, const std::vector<LevelResult>& results, size_t sceneWarnings = 0);

}  // namespace twinhand
