#pragma once

namespace qv {

// Registers the game flow's components and data assets under the names data files use. Called once
// by main and by the tests; calling it again does nothing.
void RegisterGameFlowTypes();

}  // namespace qv
