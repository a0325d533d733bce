/*
 * Connects the game flow to the ball and the holes through callbacks that search the scene at call
 * time, so no object pointer outlives a scene change here.
 */
#include "ballplay/BallPlayTypes.h"

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/Trail.h"
#include "gameflow/GameFlowHooks.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

void RegisterBallPlayTypes() {
    static bool registered = false;
    // Only the component registration is guarded; the hooks below are set again on each call.
    if (!registered) {
        registered = true;
        TypeRegistry::RegisterComponent<GolfBall>("GolfBall");
        TypeRegistry::RegisterComponent<GolfHole>("GolfHole");
        TypeRegistry::RegisterComponent<Trail>("Trail");
    }

    GameFlowHooks::FindBall = []() -> GameObject* {
        GolfBall* ball = FindObjectOfType<GolfBall>();
        return ball != nullptr ? ball->GetGameObject() : nullptr;
    };
    GameFlowHooks::ResetBall = []() {
        if (GolfBall* ball = FindObjectOfType<GolfBall>()) ball->Reset();
    };
    GameFlowHooks::SetFlagsActive = [](bool active) {
        int changed = 0;
        for (GolfHole* hole : FindObjectsOfType<GolfHole>()) {
            // Holes without a pole or already in the wanted state are skipped, so the result
            // counts real changes only.
            if (!hole->FlagPole || hole->FlagActive() == active) continue;
            hole->SetFlagActive(active);
            ++changed;
        }
        return changed;
    };
}

}  // namespace qv
