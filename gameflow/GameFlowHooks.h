#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace qv {

class BackgroundAudioData;
class GameData;
class GameObject;

// Where the game flow meets the subsystems built on top of it. The game flow cannot see the ball,
// the holes, the online services or the shadow renderer, so those fill these in when they start
// (and clear them when they stop); an empty hook means the subsystem is not there, and the game flow
// carries on without it. Everything runs on the main thread.
struct GameFlowHooks {
    // Ball play.
    // Raised at the end of every launch. The ball's own OnLaunched is this event under its name, so
    // that the game flow can count strokes without knowing the ball.
    static inline Event<> BallLaunched;
    // The scene's ball object, or null when the scene has none.
    static inline std::function<GameObject*()> FindBall;
    // Resets the scene's ball after the game flow put its transform back at the start pose (a hole
    // restart); the ball brings its body along.
    static inline std::function<void()> ResetBall;
    // Shows or hides every flag of the scene whose shown state differs; returns how many changed.
    static inline std::function<int(bool active)> SetFlagsActive;

    // Projected shadows: switch every shadow target on for one redraw, and off again a frame later.
    static inline std::function<void()> BeginShadowRefresh;
    static inline std::function<void()> EndShadowRefresh;

    // Ambient sound channels: switch to a set (null: none), and the per-frame step.
    static inline std::function<void(BackgroundAudioData* audioEntries)> StartSoundsForHole;
    static inline std::function<void()> AmbientSoundStep;

    // Online: the game-services layer with the game's settings, and the match service. Each is called
    // once per run, by the first game-flow object's start-up, so what they subscribe or register (the
    // service notifications, the achievements) is subscribed once per run; a later sign-in must not
    // register the achievements again.
    static inline std::function<void(GameData& data)> InitSocial;
    static inline std::function<void()> InitMultiplayer;

    // Cloud save: the sign-in handling at start-up, one record into the cloud mirror, and the commit
    // that ends every save.
    static inline std::function<void()> CloudLogin;
    static inline std::function<void(const std::string& key, const std::string& value)> SubmitGameDataToCloud;
    static inline std::function<void()> CommitCloud;

    // Every hook emptied and the launch event's subscribers dropped (tests).
    static void Reset();
};

}  // namespace qv
