/*
 * The version is a compile-time macro; RunPlatform supplies the platform name.
 */
#include "app/build_info.h"

#include "engine/storage/data_dir.h"

namespace twinhand {

const char* BuildVersion() { return TWINHAND_VERSION; }

const char* BuildPlatform() { return RunPlatform(); }

}  // namespace twinhand
