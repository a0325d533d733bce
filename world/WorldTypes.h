#pragma once

namespace qv {

// Registers the terrain's components and data assets under the names data files use. Called once by
// main and by the tests; calling it again does nothing.
void RegisterWorldTypes();

}  // namespace qv
