/*
 * Orders one camera's draws by queue, and the transparent ones among them from far to near.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/render/Shader.h"

namespace qv {

void DrawList::Sort() {
    // Stable, so draws that compare equal stay as added.
    std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.Queue >= Shader::QUEUE_TRANSPARENT) return a.Depth > b.Depth;
        return false;
    });
}

}  // namespace qv
