/*
 * Turns the command line into an Options value and decides whether the program goes on.
 * ParseOptions puts the defaults in place, registers each flag with its checks and then parses;
 * the validators built by the helpers run inside that parse and reject bad text in the program's
 * own words. Fields that depend on several flags, or on whether a flag was typed at all, are
 * filled in only after the parse has succeeded. Last come the checks on folders, which protect the
 * player's saved progress from being overwritten.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "app/build_info.h"
#include "engine/storage/content_dir.h"
#include "engine/storage/data_dir.h"

namespace twinhand {

namespace {
// Checks that say in words what the flag takes (CLI11's own print the limits of a double).
CLI::Validator WholeNumber(unsigned long long min, unsigned long long max, const std::string& expected) {
    // The bounds and text are captured by value because the validator is kept by the app and runs
    // long after this function has returned.
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            // strtoull would accept leading spaces and a sign, and would wrap "-1" to a huge
            // number, so only digits pass. Twenty digits are as many as the largest 64-bit value
            // has.
            const bool digits =
                !value.empty() && value.size() <= 20 && value.find_first_not_of("0123456789") == std::string::npos;
            // strtoull sets errno on overflow but does not clear it on success, so an older error
            // would be mistaken for one here. Twenty nines pass the length test and are caught by
            // ERANGE.
            errno = 0;
            const unsigned long long n = digits ? std::strtoull(value.c_str(), nullptr, 10) : 0;
            if (!digits || errno == ERANGE || n < min || n > max)
                return "expected " + expected + ", got '" + value + "'";
            // In CLI11 an empty text from a validator means the value is accepted.
            return "";
        },
        "");
}
// "WIDTHxHEIGHT" in window pixels, each kMinWindowSide..kMaxWindowSide; false when it is not.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    char extra = 0;
    // The trailing %c is there to catch leftovers: "540x960" fills two fields and passes,
    // "540x960p" fills three and "540" only one, so both fail. Width and height may have been
    // written even when the result is false.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2) return false;
    return width >= kMinWindowSide && width <= kMaxWindowSide && height >= kMinWindowSide && height <= kMaxWindowSide;
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& value) {
            // The numbers are thrown away here; ParseOptions parses the same text again once
            // everything has been accepted.
            int w = 0, h = 0;
            return ParseWindowSize(value, w, h)
                       ? std::string()
                       : "expected WIDTHxHEIGHT in pixels, each " + std::to_string(kMinWindowSide) + " to " +
                             std::to_string(kMaxWindowSide) + ", got '" + value + "'";
        },
        "");
}

CLI::Validator Seconds(double max) {
    return CLI::Validator(
        [max](std::string& value) -> std::string {
            char* end = nullptr;
            const double t = std::strtod(value.c_str(), &end);
            // Decimal only: strtod also reads "0x10" (16) and "inf".
            const bool decimal = value.find_first_not_of("0123456789.eE+-") == std::string::npos;
            // An empty text needs its own test, since strtod reads nothing and leaves end on the
            // terminator, which would pass as 0. The end test catches text such as "1e", where
            // reading stops after the 1, and isfinite catches "1e999".
            if (value.empty() || !decimal || *end != '\0' || !std::isfinite(t) || t < 0 || t > max)
                return "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(max)) + ", got '" +
                       value + "'";
            return "";
        },
        "");
}
CLI::Validator FileName() {
    return CLI::Validator(
        [](std::string& value) -> std::string { return value.empty() ? "expected a file name, got ''" : ""; }, "");
}
CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& value) -> std::string { return value.empty() ? "expected a folder, got ''" : ""; }, "");
}

// The file of dataDir that output would overwrite (or "" when it is none): a picture or a
// recording written over settings.db would destroy the player's progress.
std::string InDataDir(const std::string& output, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves links and ".." and also takes paths whose last parts do not exist
    // yet, so an output file that is still to be written can be compared.
    const fs::path folder = fs::weakly_canonical(dataDir, ec);
    // An empty folder name means there is no data folder, so nothing can lie in it.
    if (ec || dataDir.empty()) return "";
    const fs::path file = fs::weakly_canonical(output, ec);
    // Matches any name directly in the folder, whether or not such a file exists yet.
    if (!ec && file.parent_path() == folder) return file.string();
    // Another name for one of its files (a hard or symbolic link).
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (fs::equivalent(entry.path(), output, ec)) return entry.path().string();
    return "";
}
std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127, hence the cast to unsigned first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// The typed value is lowered before the lookup, so the keys of names must be lower case. The map
// is copied into the validator.
CLI::Validator OneOf(const std::map<std::string, BotKind>& names) {
    return CLI::Validator(
        [names](std::string& value) -> std::string {
            if (names.count(Lower(value))) return "";
            std::string all;
            // A std::map runs in key order, so the bots are listed as "auto or idle or thumb".
            for (const auto& entry : names) all += (all.empty() ? "" : " or ") + entry.first;
            return "expected " + all + ", got '" + value + "'";
        },
        "");
}
}  // namespace

// Returns -1 when the program should go on, 0 after printing the help or version, and 2 on a usage
// error. On any result but -1, o may be only partly filled.
int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Twinhand: a one-finger 3D arcade shooter. Slide to steer the gun hand; the gun fires by itself."};
    app.footer(
        "Keys in the window: Escape quits; F5 (or Ctrl+R) reloads the content from disk and restarts the level, "
        "keeping your progress (a file that does not load is shown in the window, and play goes on).");
    app.set_version_flag("--version", std::string("twinhand ") + BuildVersion() + " (" + BuildPlatform() + ")",
                         "print the version and exit");
    // Set before the parse, because CLI11 leaves the variable of an absent flag untouched.
    o.content = DefaultContentDir();
    o.dataDir = DefaultDataDir();
    auto* headless = app.add_flag("--headless", o.headless,
                                  "play without a window at a fixed frame step, as fast as the CPU allows");
    app.add_option("--frames", o.frames, "stop after this many frames (0: no limit)")
        ->check(WholeNumber(0, LLONG_MAX, "a number of frames (0: no limit)"));
    app.add_option("--levels", o.levels, "headless: levels to play before exiting")
        ->check(WholeNumber(1, INT_MAX, "a number of levels (1 or more)"));
    app.add_option("--fps", o.fps, "headless: frames per second of game time")
        ->check(WholeNumber(10, 1000, "a frame rate from 10 to 1000"));
    const std::map<std::string, BotKind> bots{
        {"auto", BotKind::Auto}, {"thumb", BotKind::Thumb}, {"idle", BotKind::Idle}};
    // CLI11 writes the typed name here, and it becomes a BotKind only after the parse.
    std::string bot = "auto";
    auto* botFlag =
        app.add_option("--bot", bot,
                       "auto (plays to win), thumb (plays to win like a slower, less precise thumb) or idle "
                       "(never steers); with a window, the bot steers in place of the mouse")
            ->check(OneOf(bots));
    app.add_option("--content", o.content, "the content folder (scenes, templates, sounds, sprites, fonts)")
        ->check(FolderName());
    auto* contentFlag = app.get_option("--content");
    // The option is kept so that its count can later tell a folder the player chose from the
    // default one.
    auto* dataDir = app.add_option("--data-dir", o.dataDir, "where settings.db, events.jsonl and twinhand.log are kept")
                        ->check(FolderName());
    app.add_option("--seed", o.seed, "seed of the game's random numbers")
        ->check(WholeNumber(0, ULLONG_MAX, "a whole number 0 or more"));
    // needs makes CLI11 refuse this flag unless --headless is given too.
    app.add_option("--record", o.record,
                   "headless: write the pointer of every frame, the seed and the frame rate to this file")
        ->check(FileName())
        ->needs(headless);
    app.add_option("--replay", o.replay,
                   "play back a recorded pointer file instead of the bot (with its seed and frame rate)")
        ->check(CLI::ExistingFile);
    auto* shot = app.add_option("--screenshot", o.screenshot, "render offscreen and write the frame at --at as PNG")
                     ->check(FileName())
                     ->excludes(headless);
    app.add_option(
           "--at", o.at,
           "game time in seconds of the --screenshot frame, 0 to " + std::to_string(static_cast<int>(kMaxScreenshotAt)))
        ->check(Seconds(kMaxScreenshotAt))
        ->needs(shot);
    // Stays empty when the flag is absent, which leaves the size already in o as it is.
    std::string windowSize;
    app.add_option("--window", windowSize,
                   "size of the window (or of the screenshot) in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(WindowSize())
        ->excludes(headless);
    auto* level = app.add_option("--level", o.level,
                                 "start at this level (an index from 0 or a level's name) without changing the "
                                 "stored level unless the level is completed");
    auto* stats = app.add_flag("--stats", o.stats, "print frame-time percentiles at exit");
    app.add_flag("--watch-content", o.watchContent,
                 "window: reload the content and restart the level as soon as a content file is saved, and "
                 "keep playing while another window has focus (F5 or Ctrl+R reloads at any time)")
        ->excludes(headless)
        ->excludes(shot);
    // Registered after the flags it excludes: get_option looks them up by name and throws for a
    // name not added yet.
    auto* check = app.add_flag("--check-levels", o.checkLevels,
                               "play every level headless with the bot and the idle player, print what each needed "
                               "and used; exit 0 when every level is won by the bot and lost without steering");
    // The check makes its own fresh progress for every run and plays with its own bots.
    for (const char* other : {"--headless", "--frames", "--levels", "--bot", "--data-dir", "--record", "--replay",
                              "--screenshot", "--window", "--watch-content"})
        check->excludes(app.get_option(other));
    check->excludes(stats);
    check->excludes(level);
    app.add_flag("--content-schema", o.contentSchema,
                 "print the JSON Schema of content files (every component, field, range and enumeration) and exit");
    app.add_flag("--list-components", o.listComponents,
                 "print the table of component types content can use (fields, defaults, operations) and exit");
    try {
        // Throws for bad input and also for --help and --version, so everything below in this
        // block sees only accepted values.
        app.parse(argc, argv);
        // at cannot miss: the text is either the default "auto" or a name OneOf accepted, lowered
        // here in the same way.
        o.bot = bots.at(Lower(bot));
        if (!windowSize.empty()) ParseWindowSize(windowSize, o.windowWidth, o.windowHeight);
        // A picture never plays into the player's own save.
        o.temporaryDataDir = !o.screenshot.empty() && dataDir->count() == 0;
        // count tells a typed flag from a default, even when both have the same value.
        o.seedGiven = app.count("--seed") > 0;
        o.contentGiven = contentFlag->count() > 0;
        o.fpsGiven = app.count("--fps") > 0;
        // Typing "--bot auto" hands the window to the bot, while the same value by default leaves
        // the mouse in charge.
        o.botInWindow = botFlag->count() > 0 && !o.headless;
        // Only runs that use the player's own folder need one; a screenshot without --data-dir,
        // the level check and the two listings do not.
        if (o.dataDir.empty() && !o.temporaryDataDir && !o.checkLevels && !o.listComponents && !o.contentSchema) {
            std::fprintf(stderr,
                         "twinhand: neither HOME nor XDG_DATA_HOME is set, so there is no folder for your progress; "
                         "pass --data-dir DIR\n");
            return 2;
        }
        // The player's own folder too: a picture taken on a temporary folder still must not land there.
        for (const auto& [flag, output] : {std::pair<const char*, const std::string&>{"--screenshot", o.screenshot},
                                           std::pair<const char*, const std::string&>{"--record", o.record}}) {
            if (output.empty()) continue;
            // Without --data-dir both entries are the same folder and the second pass is merely a
            // repeat. An empty one is passed over by InDataDir.
            for (const std::string& dir : {o.dataDir, DefaultDataDir()}) {
                if (const std::string file = InDataDir(output, dir); !file.empty()) {
                    std::fprintf(stderr,
                                 "twinhand: %s: %s is in the data directory %s, where the game keeps your progress; "
                                 "write it elsewhere\n",
                                 flag, file.c_str(), dir.c_str());
                    return 2;
                }
            }
        }
    } catch (const CLI::CallForVersion& e) {
        // The version and help exceptions derive from ParseError in CLI11, so they must be caught
        // before it or they would be reported as errors. exit prints the text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "twinhand: %s (see --help)\n", e.what());
        return 2;
    }
    // A value that none of the exits above return, so the caller can tell success from a finished
    // run.
    return -1;
}

}  // namespace twinhand
