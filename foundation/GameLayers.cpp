/*
 * Fills slots 8 to 14 of the LayerMask name table, so looking these layers up by name depends on
 * Install having run.
 */
#include "foundation/GameLayers.h"

#include "platform/physics/LayerMask.h"

namespace qv {

void GameLayers::Install() {
    LayerMask::SetLayerName(FLOOR, "Floor");
    LayerMask::SetLayerName(OUT_OF_BOUNDS, "OutOfBounds");
    LayerMask::SetLayerName(OOB, "OOB");
    LayerMask::SetLayerName(TREE, "Tree");
    LayerMask::SetLayerName(REFLECT_ONLY, "ReflectOnly");
    LayerMask::SetLayerName(EDITOR_ONLY, "EditorOnly");
    LayerMask::SetLayerName(LOOK_TEST, "LookTest");
}

}  // namespace qv
