#pragma once

namespace qv {

// Registers the player camera, the camera splines and the camera marker by name for scene files.
void RegisterCameraTypes();

}  // namespace qv
