#pragma once
// The level check for designers (twinhand --check-levels): plays every level of the campaign in
// play order, headless, with the autoplay bot, the thumb bot and the idle player, each from fresh
// progress in a temporary data directory with the stored level set to it, and prints one line per
// level, a table of what each level is built from and a summary.
//
// A level passes when the bot completes it and the idle player fails it (or the level's
// LevelCheck note says the idle player may win it) and it keeps within the campaign's bounds
// (level_check_report.h). Returns the exit code: 0 when every level
// passes, 1 when one does not, 2 when the check cannot run (no game scene, no levels, no
// temporary directory).
#include "app/options.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"

namespace twinhand {

int RunLevelCheck(const TypeRegistry& types, const ContentLibrary& content, const Options& options);

}  // namespace twinhand
