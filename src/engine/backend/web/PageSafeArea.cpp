#include "engine/backend/web/PageSafeArea.h"

#include <emscripten/emscripten.h>

namespace engine::web {

// Fills top, bottom, left, right; 0 when the page has not measured them.
EM_JS(int, vorrel_safe_area, (float* out), {
    var area = Module.safeArea;
    if (!area) return 0;
    HEAPF32[(out >> 2) + 0] = area.top;
    HEAPF32[(out >> 2) + 1] = area.bottom;
    HEAPF32[(out >> 2) + 2] = area.left;
    HEAPF32[(out >> 2) + 3] = area.right;
    return 1;
});

std::optional<Insets> PageSafeArea() {
    float edges[4] = {0, 0, 0, 0};
    if (!vorrel_safe_area(edges)) return std::nullopt;
    return Insets{edges[0], edges[1], edges[2], edges[3]};
}

}  // namespace engine::web
