#pragma once
// The twinhand program: parses the command line and runs the game in a window, headless, or to
// take a screenshot. Returns the process exit code (0 success, 2 bad arguments or content).
// parse: ParseOptions (the full command line) or ParsePageOptions (the web page's few arguments).
#include "app/options.h"

namespace twinhand {

using OptionParser = int (*)(int argc, char** argv, Options& options);

int RunProgram(int argc, char** argv, OptionParser parse);

}  // namespace twinhand
