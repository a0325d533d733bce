#pragma once

#include <memory>
#include <string>

#include "platform/audio/GroupAudioManager.h"

namespace qv {

// Makes the manager for a run, with the group table read from the assets folder: the SDL_mixer back
// end in a window, the null one headless. When no audio device opens the reason is logged and the
// null back end stands in, so the game runs on silently.
std::unique_ptr<GroupAudioManager> CreateAudioManager(bool headless,
                                                      const std::string& tablePath = SoundTable::DEFAULT_FILE);

}  // namespace qv
