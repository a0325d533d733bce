#pragma once

namespace qv {

// Registers the hole environment's components (weather, moving scenery, particle groups and effects,
// scene object restorers, render-queue fixers) under the names data files use. Called once by main
// and by the tests; calling it again does nothing.
void RegisterEnvironmentTypes();

}  // namespace qv
