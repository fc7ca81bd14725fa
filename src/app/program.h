#pragma once
// The twinhand program: parses the command line and runs the game in a window, headless, or to
// take a screenshot. Returns the process exit code (0 success, 2 bad arguments or content).
#include "app/options.h"

namespace twinhand {

class ContentLibrary;
class Log;
class TypeRegistry;
class Window;
class World;

using OptionParser = int (*)(int argc, char** argv, Options& options);

// What a build of the program runs besides play in a window. The web page leaves out what it
// never runs, so that the linker drops its code from the download; a mode asked for but left
// out is an error.
struct ProgramModes {
    // ParseOptions (the full command line) or ParsePageOptions (the web page's few arguments).
    OptionParser parse = nullptr;
    int (*printTypes)(const TypeRegistry& types, const Options& options) = nullptr;  // PrintContentTypes
    int (*checkLevels)(const TypeRegistry& types, const ContentLibrary& content,
                       const Options& options) = nullptr;                                         // RunLevelCheck
    int (*headless)(World& world, const Options& options, Log& log) = nullptr;                    // RunHeadless
    int (*screenshot)(World& world, Window& window, const Options& options, Log& log) = nullptr;  // TakeScreenshot
};

int RunProgram(int argc, char** argv, const ProgramModes& modes);

// --content-schema (the JSON schema of the content files) or --list-components (a table).
int PrintContentTypes(const TypeRegistry& types, const Options& options);

}  // namespace twinhand
