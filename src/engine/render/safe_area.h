#pragma once
// The safe-area insets of the window, in window pixels: the strips at its edges a notch, rounded
// corners or the system's bars cover. The page reports the browser's (CSS env(safe-area-inset-*));
// a desktop window has none.
#include "engine/ui/screen.h"

namespace twinhand {

[[nodiscard]] ScreenInsets ReadSafeAreaInsets();

}  // namespace twinhand
