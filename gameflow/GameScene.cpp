/*
 * Runs the game flow from one object that outlives scene changes. The first GameScene to awake
 * sets up players, language, saved data and services, and each later scene's copy destroys itself
 * and has the first one run Init again. Init matches the active scene to a hole or course, applies
 * its lighting and sound and records the ball's start pose, which ResetGame uses for a restart.
 * Strokes arrive through the BallLaunched hook and go out to the event log and subscribers. Most
 * of this state is static, so ResetStatics exists to clear it.
 */
#include "gameflow/GameScene.h"

#include "foundation/InputHelper.h"
#include "foundation/TimeHelper.h"
#include "gameflow/AssetField.h"
#include "gameflow/EventLog.h"
#include "gameflow/GA.h"
#include "gameflow/GameFlowHooks.h"
#include "gameflow/PlayerData.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/Localisation.h"

namespace qv {

// The raw pointer alone could outlive its object; the Ref beside it tells whether that object
// still exists, so callers get null instead of a dangling pointer.
GameScene* GameScene::Instance() { return _instanceAlive ? _instance : nullptr; }

float GameScene::GameTimeOrRealTime() { return TimeHelper::GameTime.CurrentTime; }

// Can return null, for instance before StartUp has filled Players, so callers must check.
PlayerInfo* GameScene::CurrentPlayer() {
    if (CurrentPlayerIdx < 0 || static_cast<size_t>(CurrentPlayerIdx) >= Players.size()) {
        Log::Warning("GameScene: current player " + std::to_string(CurrentPlayerIdx) + " is not one of the " +
                     std::to_string(Players.size()) + " players");
        return nullptr;
    }
    return &Players[static_cast<size_t>(CurrentPlayerIdx)];
}

void GameScene::RaiseHoleWon(GolfHole* hole, HoleData* secretHole) {
    EventLog::Entry entry("hole_won");
    // The indices are 0 when nothing matched, so -1 is logged to tell "none" from the first entry.
    entry.Int("course", CurrentCourse ? CourseIndex : -1).Int("hole", CurrentHole ? HoleIndex : -1);
    entry.Int("strokes", _currentScore);
    if (secretHole != nullptr)
        entry.String("secret", secretHole->Scene);
    else
        entry.Null("secret");
    // Written before the subscribers run, so this line precedes anything they log in response.
    EventLog::Write(entry);
    if (OnHoleWon.HasSubscribers()) OnHoleWon.Invoke(hole, secretHole);
}

void GameScene::RaiseHolePostWon(GolfHole* hole) {
    if (OnHolePostWon.HasSubscribers()) OnHolePostWon.Invoke(hole);
}

void GameScene::RaiseCompletedCourse() {
    if (OnCompletedCourse.HasSubscribers()) OnCompletedCourse.Invoke();
}

void GameScene::Awake() {
    GameScene* kept = Instance();
    if (kept != nullptr && kept != this) {
        // A later scene's copy: the kept object re-reads the new scene instead.
        DestroyImmediate(GetGameObject());
        // StartUp is skipped on this path: running it again would empty the players and add a
        // second launch subscription, counting each stroke twice.
        kept->Init();
        _currentScore = 0;
        return;
    }
    StartUp();
    _currentScore = 0;
}

void GameScene::StartUp() {
    Players.clear();
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        Players.emplace_back();
        Players.back().Index = i;
        Players.back().Reset();
    }

    // The member GameData hides the class of the same name, hence the qv:: prefix for the static
    // call.
    Localisation::SetLanguage(qv::GameData::Language());

    DontDestroyOnLoad(GetTransform()->Root()->GetGameObject());
    _instance = this;
    _instanceAlive = Ref<Behaviour>(this);

    if (GameData) {
        GameData->CheckCatalogue();
        PlayerData::Load(*GameData);
    } else {
        Log::Error("GameScene: no GameData is set; there is no catalogue and no saved progress is read");
    }

    SetTargetFramerate();
    _launchSubscription = GameFlowHooks::BallLaunched.Add(this, &GameScene::OnLaunchBall);
    Log::Debug("awake");
    UpdateAudioVolume();

    // The flag is static, so a GameScene started after the first was destroyed does not repeat
    // these calls. It is set even when a hook is empty, so the hooks must be filled in before the
    // first StartUp.
    if (!_servicesStarted) {
        _servicesStarted = true;
        if (GameFlowHooks::InitSocial && GameData) GameFlowHooks::InitSocial(*GameData);
        if (GameFlowHooks::InitMultiplayer) GameFlowHooks::InitMultiplayer();
    }
}

void GameScene::OnEnable() {
    // StartUp does not call Init, so the first object reads its scene here. This relies on Awake
    // having set the instance first; a duplicate fails the test and does nothing.
    if (Instance() == this) Init();
}

void GameScene::OnDestroy() {
    // A duplicate being destroyed must not remove the kept object's subscription or clear the
    // instance.
    if (_instance != this) return;
    GameFlowHooks::BallLaunched.Remove(_launchSubscription);
    _launchSubscription = 0;
    _instance = nullptr;
    _instanceAlive = Ref<Behaviour>();
}

void GameScene::Init() {
    IsFadingOutScene = false;
    const std::string sceneName = SceneManager::ActiveScene().Name();
    // LastHole becomes null after a scene without a hole, whereas LastCourse keeps the latest real
    // course through menu scenes.
    LastHole = CurrentHole;
    if (CurrentCourse) LastCourse = CurrentCourse;

    CurrentHole = nullptr;
    CurrentCourse = nullptr;
    HoleIndex = 0;
    CourseIndex = 0;
    if (GameData) {
        CurrentHole = GameData->GetHoleFromSceneName(sceneName, CurrentCourse, HoleIndex, CourseIndex);
        // A scene that is no hole may be a course's own scene; then the course is set while
        // CurrentHole stays null.
        if (!CurrentHole) CurrentCourse = GameData->GetCourseFromSceneName(sceneName, CourseIndex);
    }
    // A hole's own lighting wins over its course's; with neither, the render settings stay as they
    // are.
    if (CurrentHole && CurrentHole->OverrideLighting) {
        ApplyLighting(CurrentHole->Lighting);
    } else if (CurrentCourse) {
        ApplyLighting(CurrentCourse->Lighting);
    }

    CurrentHoleTime = 0.0f;
    EventLog::Write(EventLog::Entry("scene")
                        .String("name", sceneName)
                        .Int("course", CurrentCourse ? CourseIndex : -1)
                        .Int("hole", CurrentHole ? HoleIndex : -1));
    if (OnSceneChanged.HasSubscribers()) OnSceneChanged.Invoke();

    // Looked up after OnSceneChanged, so a ball that a subscriber places or moves is recorded at
    // its new pose. Without a ball, no hole attempt is counted.
    GameObject* ball = GameFlowHooks::FindBall ? GameFlowHooks::FindBall() : nullptr;
    if (ball != nullptr) {
        _startBallPos = ball->GetTransform()->Position();
        _startBallRot = ball->GetTransform()->Rotation();
        if (GameData) GameData->StartHole();
    }
    GA::Reset();
    StartSoundsForHole(CurrentHole ? CurrentHole->BackgroundAudio.get() : nullptr);
}

void GameScene::OnLaunchBall() {
    ++_currentScore;
    EventLog::Write(EventLog::Entry("stroke").Int("strokes", _currentScore));
    if (OnScoreChanged.HasSubscribers()) OnScoreChanged.Invoke(_currentScore);
}

void GameScene::ResetGame() {
    GA::Reset();
    GameObject* ball = GameFlowHooks::FindBall ? GameFlowHooks::FindBall() : nullptr;
    if (ball != nullptr) {
        // The transform goes back first because the ResetBall hook brings the body to the pose it
        // finds there.
        ball->GetTransform()->SetPositionAndRotation(_startBallPos, _startBallRot);
        if (GameData) GameData->StartHole();
        if (GameFlowHooks::ResetBall) GameFlowHooks::ResetBall();
    }
    if (OnResetMap.HasSubscribers()) OnResetMap.Invoke();
    // Cleared after OnResetMap, so its subscribers run while the old stroke count is still held.
    _currentScore = 0;
    if (OnScoreChanged.HasSubscribers()) OnScoreChanged.Invoke(0);
    CurrentHoleTime = 0.0f;
    // Pass-and-play and online matches keep their players' records through a restart; otherwise
    // every player starts afresh.
    if (!InPassAndPlay && !InOnlineGame)
        for (PlayerInfo& player : Players) player.Reset();
}

void GameScene::SetTargetFramerate() {
    // 60 needs both conditions: four processors at a lower quality level still give 30.
    const bool fast = SystemInfo::ProcessorCount() >= 2 && qv::GameData::QualityType() == QualitySettingData::Setting::High;
    Application::SetTargetFrameRate(fast ? 60 : 30);
}

void GameScene::UpdateAudioVolume() { Audio().SetMasterVolume(qv::GameData::AudioOn() ? 1.0f : 0.0f); }

void GameScene::SetFlagActive(bool active) {
    const int changed = GameFlowHooks::SetFlagsActive ? GameFlowHooks::SetFlagsActive(active) : 0;
    // The shadow redraw is started only when a flag really changed; a missing hook counts as no
    // change.
    if (changed > 0) StartCoroutine(ShadowRefresh());
}

Routine GameScene::ShadowRefresh() {
    if (GameFlowHooks::BeginShadowRefresh) GameFlowHooks::BeginShadowRefresh();
    // The frame in between lets the shadow targets redraw with the new flag state before they are
    // switched off again.
    co_await NextFrame();
    if (GameFlowHooks::EndShadowRefresh) GameFlowHooks::EndShadowRefresh();
}

void GameScene::ApplyLighting(const LightingData& lighting) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(lighting.FogColor);
    RenderSettings::SetAmbientLight(lighting.AmbientLightColor);
}

void GameScene::StartSoundsForHole(BackgroundAudioData* audioEntries) {
    if (GameFlowHooks::StartSoundsForHole) GameFlowHooks::StartSoundsForHole(audioEntries);
}

void GameScene::Update() {
    InputHelper::Update();
    Shader::SetGlobalFloat("_GAME_TIME", Time::Now());
    if (GameFlowHooks::AmbientSoundStep) GameFlowHooks::AmbientSoundStep();
}

void GameScene::VisitFields(FieldVisitor& v) { VisitAsset(v, "GameData", GameData); }

void GameScene::ResetStatics() {
    _instance = nullptr;
    _instanceAlive = Ref<Behaviour>();
    _currentScore = 0;
    // Lets the next StartUp call the online start-up hooks again.
    _servicesStarted = false;
    Players.clear();
    NumPlayers = 2;
    CurrentPlayerIdx = 0;
    CurrentCourse = nullptr;
    CurrentHole = nullptr;
    HoleIndex = 0;
    CourseIndex = 0;
    LastHole = nullptr;
    LastCourse = nullptr;
    CurrentHoleTime = 0.0f;
    InPassAndPlay = false;
    InOnlineGame = false;
    WatchingReplay = false;
    IsFadingOutScene = false;
    OnSceneChanged.Clear();
    OnScoreChanged.Clear();
    OnResetMap.Clear();
    OnHoleWon.Clear();
    OnHolePostWon.Clear();
    OnCompletedCourse.Clear();
}

}  // namespace qv
