#include "app/level_check_report.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_bot.h"

namespace twinhand {

namespace {
// How long a level should take the bot, in seconds; outside this it gets a note, not a fail.
constexpr double kShortestLevel = 30;
constexpr double kLongestLevel = 90;

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string SecondsText(double s) { return Format("%.1f s", s); }

int HitPercent(const LevelReport& r) {
    return r.shots > 0
               ? static_cast<int>(std::lround(100.0 * static_cast<double>(r.hits) / static_cast<double>(r.shots)))
               : 0;
}

std::string IdleText(const LevelPlay& idle) {
    if (!idle.ended) return "still going after " + SecondsText(idle.seconds);
    return idle.report.completed ? "won in " + SecondsText(idle.seconds) : "failed at " + SecondsText(idle.seconds);
}

// The features of every level, in the order they are first met (each level lists its own in a
// fixed order, so the table keeps component types, markers, bullets and toss together).
std::vector<std::string> AllFeatures(const std::vector<LevelResult>& results) {
    std::vector<std::string> kinds[4];  // component types, markers, bullets, toss
    for (const LevelResult& r : results)
        for (const std::string& f : r.usage.features) {
            const int kind = f.rfind("marker ", 0) == 0    ? 1
                             : f.rfind("bullets ", 0) == 0 ? 2
                             : f.rfind("toss ", 0) == 0    ? 3
                                                           : 0;
            if (std::find(kinds[kind].begin(), kinds[kind].end(), f) == kinds[kind].end()) kinds[kind].push_back(f);
        }
    std::sort(kinds[0].begin(), kinds[0].end());
    std::sort(kinds[1].begin(), kinds[1].end());
    std::vector<std::string> all;
    for (auto& k : kinds) all.insert(all.end(), k.begin(), k.end());
    return all;
}
// Whether an enemy walked faster than its own speed (only a slow zone sets a higher one).
bool SpedUp(const LevelReport& r) { return r.fastestSpeed > r.walkSpeed + 0.01f; }
}  // namespace

bool Passes(const LevelResult& r) { return Fault(r).empty(); }

std::string Fault(const LevelResult& r) {
    if (!r.bot.ended) return "the bot's run did not end";
    if (!r.bot.report.completed) return "too hard: the bot failed";
    if (!r.idle.ended) return "the idle player's run did not end";
    if (r.idle.report.completed && !r.usage.idlePlayerMayWin) return "too easy: won without steering";
    if (r.usage.slowSign && SpedUp(r.bot.report))
        return "a zone signed SLOW speeds enemies up (from " + Format("%.1f", r.bot.report.walkSpeed) + " to " +
               Format("%.1f", r.bot.report.fastestSpeed) + "): make them walk faster than it or sign it otherwise";
    return "";
}

std::string LevelLine(const LevelResult& r) {
    const LevelReport& b = r.bot.report;
    char head[200];
    std::snprintf(head, sizeof head,
                  "%-4s %2d  %-30s bot %-9s %6s  shots %4lld  kills %3lld  hits %3d%%  closest %4s  ",
                  Passes(r) ? "ok" : "FAIL", r.index, r.usage.name.c_str(),
                  !r.bot.ended  ? "stuck"
                  : b.completed ? "completed"
                                : "failed",
                  SecondsText(r.bot.seconds).c_str(), b.shots, b.kills, HitPercent(b),
                  b.closest < 0 ? "-" : Format("%.1f", b.closest).c_str());
    std::string line = head;
    line += "idle " + IdleText(r.idle) + (r.usage.idlePlayerMayWin ? " (may win)" : "");
    line += "  enemies " + std::to_string(r.usage.smallEnemies) + "/" + std::to_string(r.usage.mediumEnemies) + "/" +
            std::to_string(r.usage.bigEnemies) + "  speed " + Format("%.1f", b.walkSpeed) +
            (SpedUp(b) ? " (zones " + Format("%.1f", b.fastestSpeed) + ")" : "") + "  uses:";
    for (const std::string& f : r.usage.features) line += " " + f;
    if (!Passes(r))
        line += "  <- " + Fault(r);
    else if (r.bot.seconds < kShortestLevel || r.bot.seconds > kLongestLevel)
        line += "  <- note: levels should take " + SecondsText(kShortestLevel) + " to " + SecondsText(kLongestLevel);
    for (const LevelPlay* play : {&r.bot, &r.idle})
        if (play->warnings > 0)
            line += "\n       " + std::to_string(play->warnings) + " warning(s) with the " +
                    (play == &r.bot ? "bot" : "idle player") + ", the first: " + play->firstWarning;
    return line;
}

void PrintUsageTable(std::FILE* out, const std::vector<LevelResult>& results) {
    const std::vector<std::string> features = AllFeatures(results);
    size_t width = 8;
    for (const std::string& f : features) width = std::max(width, f.size());
    std::fprintf(out, "\n%-*s", static_cast<int>(width), "level");
    for (const LevelResult& r : results) std::fprintf(out, " %2d", r.index);
    std::fprintf(out, "  levels\n");
    for (const std::string& f : features) {
        std::fprintf(out, "%-*s", static_cast<int>(width), f.c_str());
        int used = 0;
        for (const LevelResult& r : results) {
            const bool has = std::find(r.usage.features.begin(), r.usage.features.end(), f) != r.usage.features.end();
            used += has ? 1 : 0;
            std::fprintf(out, "  %c", has ? 'x' : '.');
        }
        std::fprintf(out, "  %d\n", used);
    }
}

void PrintSummary(std::FILE* out, const std::vector<LevelResult>& results) {
    int completed = 0, idleFailed = 0, idleWonMarked = 0, passed = 0;
    double botSeconds = 0;
    long long shots = 0, hits = 0;
    for (const LevelResult& r : results) {
        if (r.bot.ended && r.bot.report.completed) ++completed;
        if (r.idle.ended && !r.idle.report.completed) ++idleFailed;
        if (r.idle.ended && r.idle.report.completed && r.usage.idlePlayerMayWin) ++idleWonMarked;
        if (Passes(r)) ++passed;
        botSeconds += r.bot.seconds;
        shots += r.bot.report.shots;
        hits += r.bot.report.hits;
    }
    const int n = static_cast<int>(results.size());
    std::fprintf(out,
                 "\n%d levels: the bot completed %d (%.0f s of play in all, hits %.0f%% of its shots); "
                 "the idle player failed %d",
                 n, completed, botSeconds,
                 shots > 0 ? 100.0 * static_cast<double>(hits) / static_cast<double>(shots) : 0.0, idleFailed);
    if (idleWonMarked > 0) std::fprintf(out, " and won %d marked as levels it may win", idleWonMarked);
    std::fprintf(out, "\nthe bot plays with a %.2f s reaction time and aims up to %.2f units beside its target\n",
                 AutoplayBot::kReactionSeconds, static_cast<double>(AutoplayBot::kAimErrorUnits));
    if (passed == n)
        std::fprintf(out, "check passed: every level is won by the bot and lost by a player who does not steer\n");
    else
        std::fprintf(out, "check FAILED: %d of %d levels (marked FAIL above)\n", n - passed, n);
}

}  // namespace twinhand
