#pragma once

namespace qv {

// Registers the types of the game's own content (props built at run time) with the type registry, so
// that scenes and templates can name them. Safe to call more than once.
void RegisterContentTypes();

}  // namespace qv
