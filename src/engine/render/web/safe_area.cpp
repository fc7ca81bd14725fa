#include "engine/render/safe_area.h"

#include <emscripten/emscripten.h>

namespace twinhand {

ScreenInsets ReadSafeAreaInsets() {
    // The page's #safe-area element is padded by the insets (index.html), so its computed padding
    // is their size in CSS pixels, the window's unit. Without the element (the node build) there
    // are none. Computing a style costs the page a style pass, so the insets are read again only
    // after the page changed size or turned (which is when a notch moves); the frames between
    // take the numbers kept in Module.twinhandInsets.
    double inset[4] = {0, 0, 0, 0};
    // JavaScript (no commas outside parentheses: the macro would split its argument there);
    // clang-format would break its "!==" into "!= =".
    // clang-format off
    EM_ASM({
        var probe = typeof document !== 'undefined' && document.getElementById('safe-area');
        if (!probe) return;
        var kept = Module.twinhandInsets;
        if (!kept) {
            kept = Module.twinhandInsets = ({ stale: true, values: [0, 0, 0, 0] });
            var stale = function() { kept.stale = true; };
            window.addEventListener('resize', stale);
            window.addEventListener('orientationchange', stale);
        }
        if (kept.stale) {
            var style = getComputedStyle(probe);
            kept.values = ([style.paddingLeft, style.paddingRight, style.paddingBottom, style.paddingTop])
                .map(function(v) { return Math.max(0, parseFloat(v) || 0); });
            kept.stale = false;
        }
        for (var i = 0; i < 4; i++) HEAPF64[($0 >> 3) + i] = kept.values[i];
    }, inset);
    // clang-format on
    return {static_cast<float>(inset[0]), static_cast<float>(inset[1]), static_cast<float>(inset[2]),
            static_cast<float>(inset[3])};
}

}  // namespace twinhand
