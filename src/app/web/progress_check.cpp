// What the page's progress page (web/site/progress.js) asks of the game's code, which it loads
// without starting the game: whether a progress file may replace the progress kept in the
// browser, checked by the store's own opening as at a launch, and what it holds.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/progress_file.h"
#include "game/flow/stored_keys.h"

extern "C" {

// The answer for the file at path, as JSON: {"sound":true,"level":N,"coins":N} or
// {"sound":false,"problem":"it is empty"}. A warning of the check (a value the game reads as its
// default) goes to the console. The text stays valid until the next call; the page copies it.
EMSCRIPTEN_KEEPALIVE const char* twinhand_check_progress_file(const char* path) {
    static std::string answer;
    twinhand::Log log;
    twinhand::StderrSink console(twinhand::LogLevel::Warning);
    log.Attach(&console);
    nlohmann::json result;
    {
        std::string problem;
        auto store = twinhand::OpenProgressFile(path, log, problem);
        if (store)
            result = {{"sound", true},
                      {"level", store->GetInt(twinhand::stored_keys::kCurrentLevel, 0)},
                      {"coins", store->GetInt(twinhand::stored_keys::kCoins, 0)}};
        else
            result = {{"sound", false}, {"problem", problem}};
    }
    log.Detach(&console);
    answer = result.dump();
    return answer.c_str();
}

// The size past which a file is refused unread.
EMSCRIPTEN_KEEPALIVE long twinhand_progress_file_max_bytes() { return twinhand::kProgressFileMaxBytes; }
}
