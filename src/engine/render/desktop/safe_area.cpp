/*
 * Returns value-initialised insets on desktop, without asking the platform.
 */
#include "engine/render/safe_area.h"

namespace twinhand {

ScreenInsets ReadSafeAreaInsets() { return {}; }

}  // namespace twinhand
