/*
 * Selects SDL controller rumble as the desktop's vibration.
 */
#include "engine/haptics/vibration.h"

namespace twinhand {

std::unique_ptr<Vibration> OpenDeviceVibration(Log& log) { return std::make_unique<SdlVibration>(log); }

}  // namespace twinhand
