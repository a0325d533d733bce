/*
 * Registers PropMesh by name on the first call; a static flag turns repeats away.
 */
#include "world/ContentTypes.h"

#include "platform/data/TypeRegistry.h"
#include "world/PropMeshes.h"

namespace qv {

void RegisterContentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeRegistry::RegisterComponent<PropMesh>("PropMesh");
}

}  // namespace qv
