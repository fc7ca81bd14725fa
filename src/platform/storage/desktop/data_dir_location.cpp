/*
 * Takes the default data directory from XdgDataDir; persisting it does nothing.
 */
#include "platform/storage/data_dir.h"

namespace twinhand {

std::string DefaultDataDir() { return XdgDataDir(); }

void PersistDataDir() {}

long GrowingFileLimit() { return 0; }

}  // namespace twinhand
