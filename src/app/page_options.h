#pragma once
// The page's command line: the few arguments the web page's boot script passes (the content
// folder, the data folder, the bot and the seed). The page has no terminal, so it does without
// the full parser and its help text; anything else is an error, as on the desktop.
#include "app/options.h"

namespace twinhand {

// Same contract as ParseOptions: -1 to go on, else the exit code (2 after an error, one line
// printed).
int ParsePageOptions(int argc, char** argv, Options& options);

}  // namespace twinhand
