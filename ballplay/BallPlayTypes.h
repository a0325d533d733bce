#pragma once

namespace qv {

// Registers the ball-play components by name and fills the game flow's ball and flag hooks. Call once
// at start-up, and again after the hooks were emptied.
void RegisterBallPlayTypes();

}  // namespace qv
