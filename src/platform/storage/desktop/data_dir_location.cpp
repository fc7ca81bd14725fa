/*
 * Uses the XDG directory by default; persisting needs no work.
 */
#include "platform/storage/data_dir.h"

namespace twinhand {

std::string DefaultDataDir() { return XdgDataDir(); }

void PersistDataDir() {}

}  // namespace twinhand
