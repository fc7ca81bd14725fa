#pragma once
// The command line of twinhand.
#include <cstdlib>
#include <string>

namespace twinhand {

// auto: the level check's reference player; thumb: a weaker one, slower to react, less precise and
// sliding like a thumb; idle: never steers.
enum class BotKind { Auto, Thumb, Idle };

// The latest --at: a screenshot renders every frame up to it (an hour of game time takes some
// minutes offscreen).
constexpr double kMaxScreenshotAt = 3600;
// Bounds of each side of --window.
constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 8192;

struct Options {
    bool headless = false;
    long long frames = 0;  // 0: no limit
    int levels = 5;        // headless: levels to play before exiting
    int fps = 60;          // headless frame rate (fixed step 1/fps)
    BotKind bot = BotKind::Auto;
    bool botInWindow = false;  // --bot given for a window run: the bot steers instead of the player
    std::string content;
    bool contentGiven = false;  // --content on the command line (else found beside the program)
    std::string dataDir;
    bool temporaryDataDir = false;  // a screenshot without --data-dir: progress goes to a temporary folder
    unsigned long long seed = 1;
    bool seedGiven = false;  // --seed and --fps on the command line (a replay brings its own)
    bool fpsGiven = false;
    std::string record;
    std::string replay;
    long long replayLevel = -1;  // the stored level the replay was recorded from (-1: not said)
    std::string screenshot;
    double at = 0;
    bool stats = false;
    int windowWidth = 540;  // --window: the window's (or the screenshot's) size in pixels
    int windowHeight = 960;
    bool checkLevels = false;     // play every level with the bot and the idle player, and report
    bool listComponents = false;  // print the table of component types and exit
    std::string level;            // --level: an index or a name of GameManager.levels ("" for the stored level)
    bool contentSchema = false;   // print the JSON Schema of content files and exit
    bool watchContent = false;    // window: reload the content when a file of it changes on disk
};

// Parses argv into options. Returns -1 to go on, else the exit code (0 after --help, 2 after an
// error, with one line printed).
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace twinhand
