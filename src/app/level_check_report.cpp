/*
 * Turns the results of the level check into a verdict and into text. Fault judges the three plays
 * of one level in a fixed order, and Passes, LevelLine and PrintSummary all rest on it, so the
 * verdict, the line and the totals agree. LevelLine returns a string for the caller to print as
 * each level is done, while the Print functions write to the given stream once the results are in.
 * No state is kept between calls.
 */
#include "app/level_check_report.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_bot.h"

namespace twinhand {

namespace {
// format must hold exactly one conversion, for a double. Text longer than 63 characters is cut
// rather than overrunning the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string SecondsText(double s) { return Format("%.1f s", s); }

// Rounded to the nearest whole percent, so 2 hits in 3 shots give 67; no shots give 0 instead of a
// division by zero.
int HitPercent(const LevelReport& r) {
    return r.shots > 0
               ? static_cast<int>(std::lround(100.0 * static_cast<double>(r.hits) / static_cast<double>(r.shots)))
               : 0;
}

// A negative closest means that no enemy distance was measured.
std::string ClosestText(const LevelReport& r) { return r.closest < 0 ? "-" : Format("%.1f", r.closest); }

// "completed" or "failed at 12.3 s" (or "stuck after ...") of a playing bot.
std::string PlayText(const LevelPlay& play) {
    if (!play.ended) return "stuck after " + SecondsText(play.seconds);
    return play.report.completed ? "completed" : "failed at " + SecondsText(play.seconds);
}

bool Won(const LevelPlay& play) { return play.ended && play.report.completed; }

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
            // rfind with position 0 can match only at the start of the text, so this is a prefix
            // test: "toss x" gives 3, and text with none of the three prefixes counts as a
            // component type.
            const int kind = f.rfind("marker ", 0) == 0    ? 1
                             : f.rfind("bullets ", 0) == 0 ? 2
                             : f.rfind("toss ", 0) == 0    ? 3
                                                           : 0;
            if (std::find(kinds[kind].begin(), kinds[kind].end(), f) == kinds[kind].end()) kinds[kind].push_back(f);
        }
    // Component types and markers are sorted by their text; bullets and toss keep the order in
    // which the levels first list them.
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

// The early returns report only the first finding, since the later checks mean little for a play
// that never ended or was lost. A level that gets past them has its bounds checked together.
// Passes takes an empty text as success, so a new check must return a non-empty one when it fails.
std::string Fault(const LevelResult& r) {
    if (!r.bot.ended) return "the bot's run did not end";
    if (!r.bot.report.completed) return "too hard: the bot failed";
    if (!r.idle.ended) return "the idle player's run did not end";
    if (r.idle.report.completed && !r.usage.idlePlayerMayWin) return "too easy: won without steering";
    // The speeds come from the bot's run alone. A walk speed of 2 and a fastest speed of 3 fail
    // here; a rise of up to 0.01 does not count.
    if (r.usage.slowSign && SpedUp(r.bot.report))
        return "a zone signed SLOW speeds enemies up (from " + Format("%.1f", r.bot.report.walkSpeed) + " to " +
               Format("%.1f", r.bot.report.fastestSpeed) + "): make them walk faster than it or sign it otherwise";
    // The campaign's bounds: every way the level is outside them, together.
    std::string faults;
    // Puts "; " between faults but not before the first. A 22 s win with 5 s of quiet starting at
    // 3 s gives "too short: levels should take 25.0 s to 40.0 s; quiet for 5.0 s from 3.0 s (at
    // most 4.0 s)".
    const auto add = [&faults](const std::string& fault) { faults += (faults.empty() ? "" : "; ") + fault; };
    if (r.bot.seconds < kShortestLevel || r.bot.seconds > kLongestLevel)
        add(std::string(r.bot.seconds < kShortestLevel ? "too short" : "too long") + ": levels should take " +
            SecondsText(kShortestLevel) + " to " + SecondsText(kLongestLevel));
    if (r.bot.report.longestQuiet > kLongestQuiet)
        add("quiet for " + SecondsText(r.bot.report.longestQuiet) + " from " +
            SecondsText(r.bot.report.longestQuietFrom) + " (at most " + SecondsText(kLongestQuiet) + ")");
    // Indexes start at 0, so with a limit of 6 the last level held to this is 5.
    if (r.index < kThumbMustWinLevels && !Won(r.thumb))
        add("the thumb bot should win levels 0 to " + std::to_string(kThumbMustWinLevels - 1));
    return faults;
}

std::string LevelLine(const LevelResult& r) {
    const LevelReport& b = r.bot.report;
    const bool won = Won(r.bot);
    char head[320];
    // Length, quiet stretch and kill rate show a dash unless the bot won, as a lost or stuck run
    // does not measure the whole level. The temporary strings behind the c_str() calls live until
    // snprintf returns. The buffer bounds this head, so the parts of open length are appended to
    // line instead.
    std::snprintf(head, sizeof head,
                  "%-4s %2d  %-30s length %6s  quiet %5s  kills/s %4s  bot %-9s shots %4lld  kills %3lld  hits %3d%%  "
                  "closest %4s  thumb %s closest %4s  ",
                  Passes(r) ? "ok" : "FAIL", r.index, r.usage.name.c_str(),
                  won ? SecondsText(r.bot.seconds).c_str() : "-", won ? SecondsText(b.longestQuiet).c_str() : "-",
                  won && r.bot.seconds > 0 ? Format("%.2f", static_cast<double>(b.kills) / r.bot.seconds).c_str() : "-",
                  PlayText(r.bot).c_str(), b.shots, b.kills, HitPercent(b), ClosestText(b).c_str(),
                  PlayText(r.thumb).c_str(), ClosestText(r.thumb.report).c_str());
    std::string line = head;
    line += "idle " + IdleText(r.idle) + (r.usage.idlePlayerMayWin ? " (may win)" : "");
    line += "  enemies " + std::to_string(r.usage.smallEnemies) + "/" + std::to_string(r.usage.mediumEnemies) + "/" +
            std::to_string(r.usage.bigEnemies) + "  speed " + Format("%.1f", b.walkSpeed) +
            (SpedUp(b) ? " (zones " + Format("%.1f", b.fastestSpeed) + ")" : "") + "  uses:";
    for (const std::string& f : r.usage.features) line += " " + f;
    if (!Passes(r)) line += "  <- " + Fault(r);
    for (const std::string& warning : r.warnings) line += "\n       warning: " + warning;
    // These counts are of what was logged during each run, errors included. Like the level's own
    // warnings above, they do not affect the verdict.
    for (const LevelPlay* play : {&r.bot, &r.thumb, &r.idle})
        if (play->warnings > 0)
            line += "\n       " + std::to_string(play->warnings) + " warning(s) with the " +
                    (play == &r.bot     ? "bot"
                     : play == &r.thumb ? "thumb bot"
                                        : "idle player") +
                    ", the first: " + play->firstWarning;
    return line;
}

void PrintUsageTable(std::FILE* out, const std::vector<LevelResult>& results) {
    const std::vector<std::string> features = AllFeatures(results);
    // The label column is at least 8 wide and grows to the longest feature. A level column takes
    // three characters in the heading as in the rows, so the marks line up for indexes up to 99.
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

void PrintSceneWarnings(std::FILE* out, const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    std::fprintf(out, "\nthe game scene:\n");
    for (const std::string& warning : warnings) std::fprintf(out, "       warning: %s\n", warning.c_str());
}

void PrintSummary(std::FILE* out, const std::vector<LevelResult>& results, size_t sceneWarnings) {
    int completed = 0, idleFailed = 0, idleWonMarked = 0, passed = 0;
    double botSeconds = 0;
    long long shots = 0, hits = 0;
    // An idle win on a level not marked for it goes into neither idle count. The seconds, shots
    // and hits include the bot's lost and stuck runs.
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
    // The hit ratio is pooled over the shots, not averaged per level: 1 of 10 and 90 of 100 give
    // 83%, not 50%.
    std::fprintf(out,
                 "\n%d levels: the bot completed %d (%.0f s of play in all, hits %.0f%% of its shots); "
                 "the idle player failed %d",
                 n, completed, botSeconds,
                 shots > 0 ? 100.0 * static_cast<double>(hits) / static_cast<double>(shots) : 0.0, idleFailed);
    if (idleWonMarked > 0) std::fprintf(out, " and won %d marked as levels it may win", idleWonMarked);
    int thumbWon = 0;
    for (const LevelResult& r : results) thumbWon += Won(r.thumb) ? 1 : 0;
    std::fprintf(out, "; the thumb bot completed %d", thumbWon);
    const std::pair<const char*, BotHandicap> bots[] = {{"bot", AutoplayBot::kAutoHandicap},
                                                        {"thumb bot", AutoplayBot::kThumbHandicap}};
    for (const auto& [who, h] : bots)
        std::fprintf(out, "\nthe %s plays with a %.2f s reaction time and aims up to %.2f units beside its target", who,
                     h.reactionSeconds, static_cast<double>(h.aimErrorUnits));
    std::fprintf(out, " (it looks at the screen every %.2f s and slides at most %.0f reference pixels a second)\n",
                 AutoplayBot::kThumbHandicap.lookSeconds,
                 static_cast<double>(AutoplayBot::kThumbHandicap.maxSlideSpeed));
    std::fprintf(
        out,
        "quiet: no enemy on the road within %.0f units ahead, none hit in the last %.0f s, and no gate, pad or "
        "shield within %.0f units ahead\n",
        static_cast<double>(QuietMeter::kThreatRange), QuietMeter::kActionSeconds,
        static_cast<double>(QuietMeter::kFeatureRange));
    // Adds up the scene's and the levels' own warnings; those logged during the plays are not in
    // this total.
    size_t warnings = sceneWarnings;
    for (const LevelResult& r : results) warnings += r.warnings.size();
    if (warnings > 0)
        std::fprintf(out, "%zu warning(s) (marked warning: above): the levels may pass, but look at each\n", warnings);
    // An empty list would count as a pass (0 of 0), but RunLevelCheck has at least one result by
    // the time it calls this.
    if (passed == n)
        std::fprintf(out,
                     "check passed: every level is won by the bot, lost by a player who does not steer and "
                     "within the campaign's bounds\n");
    else
        std::fprintf(out, "check FAILED: %d of %d levels (marked FAIL above)\n", n - passed, n);
}

}  // namespace twinhand
