#pragma once

namespace qv {

// Makes the physics components known to scene and template files by name.
void RegisterPhysicsTypes();

}  // namespace qv
