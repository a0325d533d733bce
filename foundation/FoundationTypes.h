#pragma once

namespace qv {

// Makes the foundation's scene components known to scene and template files by name.
void RegisterFoundationTypes();

}  // namespace qv
