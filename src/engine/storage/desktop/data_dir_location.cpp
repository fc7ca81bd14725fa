/*
 * Gives the desktop's answers: the XDG folder, no persisting step, no size bound.
 */
#include "engine/storage/data_dir.h"

namespace twinhand {

std::string DefaultDataDir() { return XdgDataDir(); }

const char* RunPlatform() { return "linux"; }

void PersistDataDir() {}

long GrowingFileLimit() { return 0; }

}  // namespace twinhand
