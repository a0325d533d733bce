#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gameflow/GameData.h"
#include "gameflow/PlayerInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class BackgroundAudioData;
// A cup with its flag; defined by ball play, which raises the hole events.
class GolfHole;

// The hub of play. Every scene holds one, but only the first ever created is kept: it survives
// scene loads, and each later copy destroys itself at once and makes the kept one re-read the new
// scene. The kept object resolves each scene to the current course and hole, holds the game-flow
// state the other subsystems read, counts strokes and raises the game-flow events.
class GameScene : public Behaviour {
public:
    static constexpr int MAX_PLAYERS = 4;

    using OnSceneChangedDelegate = Event<>::Handler;
    using OnScoreChangedDelegate = Event<int>::Handler;
    using OnResetMapDelegate = Event<>::Handler;
    using OnHoleWonDelegate = Event<GolfHole*, HoleData*>::Handler;
    using OnHolePostWonDelegate = Event<GolfHole*>::Handler;
    using OnCompletedCourseDelegate = Event<>::Handler;

    // Designer-set.
    std::shared_ptr<qv::GameData> GameData;

    // The two single-course run modes live on the kept object.
    bool InChampionshipMode = false;
    bool InTimedMode = false;

    // The kept object, or null before the first start-up.
    static GameScene* Instance();

    // Strokes on the current hole.
    static int CurrentScore() { return _currentScore; }
    static inline std::vector<PlayerInfo> Players;
    static inline int NumPlayers = 2;
    static inline int CurrentPlayerIdx = 0;
    static inline std::shared_ptr<CourseData> CurrentCourse;
    static inline std::shared_ptr<HoleData> CurrentHole;
    static inline int HoleIndex = 0;
    static inline int CourseIndex = 0;
    static inline std::shared_ptr<HoleData> LastHole;
    static inline std::shared_ptr<CourseData> LastCourse;
    static inline float CurrentHoleTime = 0.0f;
    static inline bool InPassAndPlay = false;
    static inline bool InOnlineGame = false;
    static inline bool WatchingReplay = false;
    static inline bool IsFadingOutScene = false;

    static bool InMultiplayerGame() { return InPassAndPlay || InOnlineGame; }
    static float GameTimeOrRealTime();
    // The sheet of CurrentPlayerIdx; null (with a warning) when the index is outside Players.
    static PlayerInfo* CurrentPlayer();

    // Raised only when they have subscribers. Raise the hole events through the Raise functions
    // below, so that the event log sees them.
    static inline Event<> OnSceneChanged;
    static inline Event<int> OnScoreChanged;
    static inline Event<> OnResetMap;
    static inline Event<GolfHole*, HoleData*> OnHoleWon;
    static inline Event<GolfHole*> OnHolePostWon;
    static inline Event<> OnCompletedCourse;

    static void RaiseHoleWon(GolfHole* hole, HoleData* secretHole);
    static void RaiseHolePostWon(GolfHole* hole);
    static void RaiseCompletedCourse();

    // Resolves the loaded scene to the current course and hole.
    void Init();
    // A stroke: +1 and OnScoreChanged.
    void OnLaunchBall();
    // Without any event (after an opponent's replay).
    static void SetCurrentScore(int newScore) { _currentScore = newScore; }
    // Restarts the current hole.
    void ResetGame();
    // 60 frames a second with at least two processors and the stored quality exactly High, else 30.
    static void SetTargetFramerate();
    // Master volume 1 with sound on, else 0.
    static void UpdateAudioVolume();
    void SetFlagActive(bool active);
    void StartSoundsForHole(BackgroundAudioData* audioEntries);
    // The scene's fog (switched on) and ambient light. Scene files carry no lighting of their own,
    // so Init gives each course scene its course's (or a hole's own, when it overrides it); the
    // player camera then takes the fog colour as its sky.
    static void ApplyLighting(const LightingData& lighting);

    const char* TypeName() const override { return "GameScene"; }
    void VisitFields(FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Every static back to its start-up value, subscribers dropped, services not yet started (tests).
    static void ResetStatics();

private:
    void StartUp();
    Routine ShadowRefresh();

    static inline GameScene* _instance = nullptr;
    static inline Ref<Behaviour> _instanceAlive;
    static inline int _currentScore = 0;
    // Services are started once per run, even if the kept object were ever made again.
    static inline bool _servicesStarted = false;

    Vector3 _startBallPos;
    Quaternion _startBallRot;
    EventId _launchSubscription = 0;
};

}  // namespace qv
