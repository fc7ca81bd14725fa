#include "engine/render/safe_area.h"

#include <emscripten/emscripten.h>

namespace twinhand {

ScreenInsets ReadSafeAreaInsets() {
    // The page's #safe-area element is padded by the insets (index.html), so its computed padding
    // is their size in CSS pixels, the window's unit. Without the element (the node build) there
    // are none.
    double inset[4] = {0, 0, 0, 0};
    // JavaScript (no commas outside parentheses: the macro would split its argument there);
    // clang-format would break its "!==" into "!= =".
    // clang-format off
    EM_ASM({
        var probe = typeof document !== 'undefined' && document.getElementById('safe-area');
        if (!probe) return;
        var style = getComputedStyle(probe);
        HEAPF64[($0 >> 3)] = Math.max(0, parseFloat(style.paddingLeft) || 0);
        HEAPF64[($0 >> 3) + 1] = Math.max(0, parseFloat(style.paddingRight) || 0);
        HEAPF64[($0 >> 3) + 2] = Math.max(0, parseFloat(style.paddingBottom) || 0);
        HEAPF64[($0 >> 3) + 3] = Math.max(0, parseFloat(style.paddingTop) || 0);
    }, inset);
    // clang-format on
    return {static_cast<float>(inset[0]), static_cast<float>(inset[1]), static_cast<float>(inset[2]),
            static_cast<float>(inset[3])};
}

}  // namespace twinhand
