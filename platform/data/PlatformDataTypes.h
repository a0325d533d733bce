#pragma once

namespace qv {

// Registers the types that platform/data provides for data files (none so far: its own types are
// infrastructure). Called by main and the tests with the other folders' Register...Types().
void RegisterPlatformDataTypes();

}  // namespace qv
