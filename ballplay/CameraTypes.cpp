/*
 * Ties four camera component classes to their names in the type registry; a static flag makes each
 * call after the first return at once, so callers may repeat it freely.
 */
#include "ballplay/CameraTypes.h"

#include "ballplay/CameraTarget.h"
#include "ballplay/PlayerCamera.h"
#include "ballplay/SplineController.h"
#include "ballplay/SplineInterpolator.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

void RegisterCameraTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeRegistry::RegisterComponent<PlayerCamera>("PlayerCamera");
    TypeRegistry::RegisterComponent<SplineController>("SplineController");
    TypeRegistry::RegisterComponent<SplineInterpolator>("SplineInterpolator");
    TypeRegistry::RegisterComponent<CameraTarget>("CameraTarget");
}

}  // namespace qv
