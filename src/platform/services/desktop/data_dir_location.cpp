/*
 * Takes the default directory from XdgDataDir; PersistDataDir does nothing here.
 */
#include "platform/services/data_dir.h"

namespace twinhand {

std::string DefaultDataDir() { return XdgDataDir(); }

void PersistDataDir() {}

}  // namespace twinhand
