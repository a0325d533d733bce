/*
 * Returns the static hooks to empty, so one test's callbacks cannot leak into the next; a new hook
 * needs its own line here.
 */
#include "gameflow/GameFlowHooks.h"

namespace qv {

void GameFlowHooks::Reset() {
    BallLaunched.Clear();
    FindBall = nullptr;
    ResetBall = nullptr;
    SetFlagsActive = nullptr;
    BeginShadowRefresh = nullptr;
    EndShadowRefresh = nullptr;
    StartSoundsForHole = nullptr;
    AmbientSoundStep = nullptr;
    InitSocial = nullptr;
    InitMultiplayer = nullptr;
    CloudLogin = nullptr;
    SubmitGameDataToCloud = nullptr;
    CommitCloud = nullptr;
}

}  // namespace qv
