/*
 * Runs the player's camera on a hole: a pivot that follows a look target, with the camera below it
 * at a changing distance, and the aim that ends in a launch. OnUpdate works in a fixed order: an
 * opening flight or a pause ends the frame early, then input is read, a press may start a drag or
 * an aim, AimPass turns the pull into a shot, and pivot and distance are placed last. The flags
 * _aimingBall, _draggingCamera and _isPinching decide who owns the input. Start has to come first,
 * since it unparents the pieces and registers the pinch recognizer that OnDestroy removes.
 */
#include "ballplay/PlayerCamera.h"

#include <algorithm>
#include <cmath>

#include "ballplay/AimMath.h"
#include "ballplay/CameraFraming.h"
#include "ballplay/CameraTarget.h"
#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "ballplay/SplineController.h"
#include "foundation/InputHelper.h"
#include "foundation/MathHelper.h"
#include "foundation/MiscHelper.h"
#include "foundation/TimeHelper.h"
#include "gameflow/EventLog.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"
#include "gameflow/HoleData.h"
#include "gameflow/QualitySettingData.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "world/RainObject.h"
#include "world/SurfaceData.h"
#include "world/SurfaceLookup.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/WindObject.h"

namespace qv {

namespace {

// Writes the flag just when it changes, so calling this every frame does not switch a component on
// again and again. Null is accepted, which makes the arc and the projectors optional.
void Show(Behaviour* behaviour, bool show) {
    if (behaviour != nullptr && behaviour->Enabled() != show) behaviour->SetEnabled(show);
}

bool Shown(const Behaviour* behaviour) { return behaviour != nullptr && behaviour->Enabled(); }

// Zero gives 0 and not 1. A stick at rest therefore contributes nothing even if its response curve
// does not start at 0, and the test for idle sticks depends on that.
float SignOf(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

// Pitch in (-180, 180] so that limits compare the way the designer means them.
float SignedAngle(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

std::uint32_t Mask(std::initializer_list<const char*> layers) {
    std::uint32_t mask = 0;
    for (const char* layer : layers) mask |= MiscHelper::GetLayerMask(layer);
    return mask;
}

// Wraps a physics ray in the callback form the predictor takes. The mask is captured by value, so
// the callback stays valid after this returns; triggers are ignored, and the point is written just
// on a hit.
TrajectoryPrediction::RayCast MaskedCast(std::uint32_t mask) {
    return [mask](Vector3 origin, Vector3 direction, float distance, Vector3& point) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, distance, mask, QueryTriggerInteraction::Ignore)) return false;
        point = hit.Point;
        return true;
    };
}

GameData* Data() {
    GameScene* scene = GameScene::Instance();
    return scene != nullptr ? scene->GameData.get() : nullptr;
}

}  // namespace

void PlayerCamera::ResetStatics() {
    _doneInitialCamera = false;
    OnShowCancelShotPromptChanged.Clear();
    // Null is a valid state for both panel callbacks: ShowTutorial and CompleteTutorial test them
    // before calling.
    ShowTutorialPanel = nullptr;
    CompleteTutorialPanel = nullptr;
}

void PlayerCamera::VisitFields(FieldVisitor& v) {
    v.Field("Ball", Ball);
    v.Field("CameraObj", CameraObj);
    v.Field("LookTarget", LookTarget);
    v.Field("PredictionArc", PredictionArc);
    v.Field("ImpactProjector", ImpactProjector);
    v.Field("ArcLineShadowProjector", ArcLineShadowProjector);
    v.Field("TouchProjector", TouchProjector);
    v.Field("BallReadySound", BallReadySound);
    v.Field("MatchCameraToFogColour", MatchCameraToFogColour);
    v.Field("NearHeight", NearHeight);
    v.Field("FarHeight", FarHeight);
    v.Field("NearHeightPutting", NearHeightPutting);
    v.Field("FarHeightPutting", FarHeightPutting);
    v.Field("IdleHeight", IdleHeight);
    v.Field("MaxIdleHeight", MaxIdleHeight);
    v.Field("IdleHeightStretchBuffer", IdleHeightStretchBuffer);
    v.Field("MaxFOV", MaxFOV);
    v.Field("FocusFOV", FocusFOV);
    v.Field("TimeAfterMoveForRestore", TimeAfterMoveForRestore);
    v.Field("InitialCameraDuration", InitialCameraDuration);
    v.Field("EdgeAimScreenRatio", EdgeAimScreenRatio);
    v.Field("BallEndInaccuracy", BallEndInaccuracy);
    v.Field("PredictionFXScaleMin", PredictionFXScaleMin);
    v.Field("PredictionArcPowerShotColor", PredictionArcPowerShotColor);
    v.Field("PowerShotNormalColor", PowerShotNormalColor);
    v.Field("PowerShotFocusedColor", PowerShotFocusedColor);
    v.Field("BottomScreenEdgeMargin", BottomScreenEdgeMargin);
    v.Field("BottomScreenEdgeMarginPhones", BottomScreenEdgeMarginPhones);
    v.Field("BottomScreenCancelRatio", BottomScreenCancelRatio);
    v.Field("BottomScreenCancelInches", BottomScreenCancelInches);
    v.Field("PadLookStrengthX", PadLookStrengthX);
    v.Field("PadLookStrengthY", PadLookStrengthY);
    v.Field("PadAimStrengthX", PadAimStrengthX);
    v.Field("PadAimStrengthY", PadAimStrengthY);
    v.Field("AimAmountAtEdges", AimAmountAtEdges);
    v.Field("AimTimeBeforeCurveReset", AimTimeBeforeCurveReset);
    v.Field("TimeBeforeTutorial", TimeBeforeTutorial);
    v.Field("CanPullUpToAim", CanPullUpToAim);
    v.Field("MinPitch", MinPitch);
    v.Field("MaxPitch", MaxPitch);
    v.Field("NearPitch", NearPitch);
    v.Field("FarPitch", FarPitch);
    v.Field("AimArcOffset", AimArcOffset);
    v.Field("MinCameraFocusRatio", MinCameraFocusRatio);
    v.Field("MaxCameraFocusRatio", MaxCameraFocusRatio);
    v.Field("PowerShotCameraFocusRatio", PowerShotCameraFocusRatio);
    v.Field("PuttingCameraFocusRatio", PuttingCameraFocusRatio);
    v.Field("RiskyShotCycleDuration", RiskyShotCycleDuration);
    v.Field("RiskyShotMinTimeAtMaxRisk", RiskyShotMinTimeAtMaxRisk);
    v.Field("RiskyShotMaxTimeAtMaxRisk", RiskyShotMaxTimeAtMaxRisk);
    v.Field("CurvesFile", CurvesFile);
}

// --- start and end ---

void PlayerCamera::Start() {
    _doneInitialCamera = false;
    // A rig dropped into a scene without its links set finds what it needs and says so.
    if (!Ball) {
        Ball = FindObjectOfType<GolfBall>();
        Log::Warning(std::string("PlayerCamera ") + Name() + ": no Ball set; " +
                     (Ball ? "using the scene's ball" : "there is no ball, the camera stays idle"));
    }
    if (!CameraObj) {
        CameraObj = GetComponentInChildren<Camera>();
        Log::Warning(std::string("PlayerCamera ") + Name() + ": no CameraObj set; " +
                     (CameraObj ? "using the camera below the pivot" : "there is none, the camera stays idle"));
    }
    if (!LookTarget) {
        LookTarget = GameObject::Create("LookTarget")->GetTransform();
        LookTarget->SetPosition(Ball ? Ball->GetTransform()->Position() : GetTransform()->Position());
        Log::Warning(std::string("PlayerCamera ") + Name() + ": no LookTarget set; one is made at the ball");
    }
    if (!CurvesFile.empty()) {
        Curves = CameraCurves::Load(CurvesFile);
        // The curves file brings its own end inaccuracy, which replaces the value set through the
        // field. With no file named, the field's value stands.
        BallEndInaccuracy = Curves.BallEndInaccuracy;
    }
    // One stored flag stands for the whole row of look and aim lessons. With it set, the flag
    // lesson counts as passed, and PressHandling lets the ball be grabbed from the first press.
    const bool shownAim = GameData::ShownAimTutorial();
    _passedAimBallTutorial = _shownLookVertTutorial = _passedLookVertTutorial = shownAim;
    _passedLookHorizTutorial = _passedLookFlagTutorial = shownAim;
    _passedRiskyTutorial = _shownRiskyTutorial = GameData::ShownRiskyTutorial();
    // Due just for a player who has finished the aim lessons but not the risky one. For a newcomer
    // this is false here, and OnResetMap can raise it later.
    _showRiskyTutorial = _shownLookVertTutorial && !GameData::ShownRiskyTutorial();
    _passedCancelTutorial = GameData::PassedCancelTutorial();
    _passedShootBallTutorial = false;
    if (InputHelper::IsUsingGamepad() && !_passedAimBallTutorial) {
        // On a gamepad a single free-look lesson takes the place of the separate up-down and
        // sideways ones. Marking those as shown and passed keeps OnUpdate and LookTutorials from
        // raising them.
        _passedLookHorizTutorial = _shownLookVertTutorial = _passedLookVertTutorial = true;
        _mustShowFreeLookTutorial = true;
    }
    // Matches count the risky lesson as done: no prompt comes up, and _shownRiskyTutorial, which
    // AimPass hands to PowerFromPull, is true from the start.
    if (GameScene::InMultiplayerGame()) _passedRiskyTutorial = _showRiskyTutorial = _shownRiskyTutorial = true;

    // The handler captures this camera, so the id is kept for OnDestroy to unsubscribe with.
    _resetMapSubscription = GameScene::OnResetMap.Add([this]() { OnResetMap(); });

    for (GolfHole* hole : FindObjectsOfType<GolfHole>()) {
        // Cups that lead to a secret hole are passed over; the first other one is the main cup.
        // Its parent's terrain later bounds how far a pinch can pan.
        if (hole->SecretHole) continue;
        if (!_passedLookFlagTutorial) _tutorialGolfHole = hole;
        if (Transform* parent = hole->GetTransform()->Parent()) _mainTerrain = parent->GetComponent<Terrain>();
        break;
    }

    // The arc, ball, look target and markers are taken out of the rig so that moving and turning
    // the pivot each frame does not carry them along.
    if (LineRenderer* arc = PredictionArc.Get()) {
        arc->GetTransform()->SetParent(nullptr, true);
        Show(arc, false);
    }
    if (GolfBall* ball = Ball.Get()) ball->GetTransform()->SetParent(nullptr, true);
    if (Transform* look = LookTarget.Get()) look->SetParent(nullptr, true);
    GetTransform()->SetParent(nullptr, true);
    if (Projector* impact = ImpactProjector.Get()) {
        impact->GetTransform()->SetParent(nullptr, true);
        Show(impact, false);
    }
    if (Projector* touch = TouchProjector.Get()) {
        Show(touch, _passedShootBallTutorial);
        touch->GetTransform()->SetParent(nullptr, true);
    }

    _currentIdleHeight = IdleHeight;
    // An idle height outside the zoom limits springs back from itself, not from nothing.
    _idleHeightAtPinchEnd = _currentIdleHeight;
    _recognizer = std::make_unique<PinchRecognizer>();
    _recognizer->OnRecognized.Add([this](PinchRecognizer& pinch) { PinchRecognized(pinch); });
    _recognizer->OnCompleted.Add([this](PinchRecognizer& pinch) { PinchCompleted(pinch); });
    // Input gets a plain pointer while this camera owns the recognizer, so it has to be
    // unregistered before it is freed.
    Input::AddPinchRecognizer(_recognizer.get());

    // The angles OnResetMap goes back to. OnEndCameraSpline takes them again when an opening
    // flight has changed the view.
    OriginalLookAngles = PivotAngles();

    CameraTarget* target = FindObjectOfType<CameraTarget>();
    if (target != nullptr) {
        // Holds the look target at the marker for InitialCameraDuration seconds: with a restore
        // delay of 3 and a duration of 2 the clock starts at 1 and needs 2 more seconds to pass
        // the delay.
        _timeSinceMove = TimeAfterMoveForRestore - InitialCameraDuration;
        SplineController* spline = target->GetComponent<SplineController>();
        if (spline != nullptr && !spline->CanFinishFlight()) {
            // A path without nodes, with a single node that does not close, or one that loops would
            // keep the camera in its opening for ever: the hole starts from the marker instead.
            Log::Warning("PlayerCamera: the opening camera path of " + target->Name() +
                         " cannot be flown to an end; it is skipped");
            spline = nullptr;
        }
        if (spline != nullptr && CameraObj) {
            _inCameraSpline = true;
            Transform* cam = CameraObj->GetTransform();
            Transform* finalNode = spline->GetFinalNode();
            if (finalNode != nullptr && spline->AllowFinalNodeLookAt && Ball) {
                // Moves the path's last node to where the camera will hang once the flight is
                // over. The camera is first put on the node to find the angles towards the ball,
                // node and pivot take those angles, and then the camera's place at idle height
                // below the turned pivot becomes the node's position. The order matters, because
                // that last position depends on the pivot's new angles.
                Vector3 offset = cam->LocalPosition();
                const float x = offset.x;
                // The sideways part is left out of the length and put back afterwards: (1, 0, -5)
                // at an idle height of 10 becomes (1, 0, -10).
                offset.x = 0.0f;
                offset = offset.Normalized() * _currentIdleHeight;
                offset.x = x;
                cam->SetPosition(finalNode->Position());
                cam->LookAt(Ball->GetTransform()->Position());
                finalNode->SetEulerAngles(cam->EulerAngles());
                GetTransform()->SetEulerAngles(cam->EulerAngles());
                cam->SetLocalPosition(offset);
                finalNode->SetPosition(cam->Position());
            }
            spline->TargetTransform = cam;
            _introSpline = spline;
            StartGameCoroutine(DoIntroCameraSpline(Ref<SplineController>(spline)));
        } else if (LookTarget) {
            LookTarget->SetPosition(target->GetTransform()->Position());
        }
    } else {
        // No marker means no opening: the return to the ball counts as complete, and the camera is
        // ready at once.
        _moveRestoreRatio = 1.0f;
        _timeSinceMove = TimeAfterMoveForRestore;
        _doneInitialCamera = true;
    }

    if (LookTarget) {
        // Read after the marker may have moved the look target, so the pivot and the later blends
        // start from the place the camera will show first.
        _oldMoveTarget = LookTarget->Position();
        GetTransform()->SetPosition(_oldMoveTarget);
    }
    _oldBlendTargetPos = GetTransform()->Position();

    _canShowArcShadow = QualitySettingData::GetQualityInfo().EnableArcShadow;
    if (!_canShowArcShadow) Show(ArcLineShadowProjector.Get(), false);
    if (MatchCameraToFogColour && CameraObj) CameraObj->SetBackgroundColor(RenderSettings::FogColor());
}

void PlayerCamera::OnDestroy() {
    if (_resetMapSubscription != 0) GameScene::OnResetMap.Remove(_resetMapSubscription);
    _resetMapSubscription = 0;
    if (_recognizer) {
        _recognizer->OnRecognized.Clear();
        _recognizer->OnCompleted.Clear();
        Input::RemovePinchRecognizer(_recognizer.get());
        _recognizer.reset();
    }
    // The opening holds game time still; a camera that goes during it must not leave it so.
    if (_inCameraSpline) Time::SetTimeScale(1.0f);
}

Routine PlayerCamera::DoIntroCameraSpline(Ref<SplineController> controller) {
    // If the flight cannot start, the opening is ended here, since no callback would come to do
    // it.
    if (!controller || !controller->StartFollow([this]() { OnEndCameraSpline(); })) {
        OnEndCameraSpline();
        co_return;
    }
    // Game time stands still for the first half second of the flight. The wait counts real time,
    // because scaled time does not advance at a scale of 0.
    Time::SetTimeScale(0.0f);
    GameRealTimer timer(0.5f);
    const double started = Time::RealtimeSinceStartup();
    // The game clock may not be stepping (no clock object yet): the engine's real time ends the hold too.
    while (!timer.Expired() && Time::RealtimeSinceStartup() - started <= 0.5) co_await NextFrame();
    Time::SetTimeScale(1.0f);
}

void PlayerCamera::OnEndCameraSpline() {
    // The end can be reported by the path's callback, by a failed start and by the watch in
    // OnUpdate; just the first report takes effect.
    if (!_inCameraSpline) return;
    _inCameraSpline = false;
    Transform* pivot = GetTransform();
    if (LookTarget) LookTarget->SetPosition(pivot->Position());
    if (CameraObj) {
        Transform* cam = CameraObj->GetTransform();
        // The pivot takes over the camera's angles before the camera's own are zeroed. The view
        // direction stays the same, and later turns act on the pivot alone.
        pivot->SetEulerAngles(cam->EulerAngles());
        cam->SetLocalEulerAngles(Vector3::Zero());
    }
    OriginalLookAngles = PivotAngles();
    // The prompts wait for a time strictly greater than this, so the first one can come as soon as
    // a frame adds any time.
    _timeActive = TimeBeforeTutorial;
    _doneInitialCamera = true;
}

// --- frame ---

void PlayerCamera::OnUpdate() {
    if (_inCameraSpline) {
        // An opening whose path went away or stopped without calling back ends here, so that the
        // camera is never held in it.
        SplineController* spline = _introSpline.Get();
        SplineInterpolator* interp = spline != nullptr ? spline->Interpolator() : nullptr;
        if (interp == nullptr || interp->State() == "Stopped" || interp->State() == "Reset" || interp->State().empty()) {
            OnEndCameraSpline();
        }
        return;
    }
    if (TimeHelper::Paused()) {
        // Lets PressHandling ignore a confirm press in the first frame after a pause unless a
        // stick is moving too.
        _wasPaused = true;
        return;
    }
    GolfBall* ball = Ball.Get();
    Camera* camera = CameraObj.Get();
    if (ball == nullptr || camera == nullptr || !LookTarget) return;

    // Two clocks are in use: gdt drives the focus blend and the turning of the pivot, dt the other
    // timers and blends.
    const float dt = Time::DeltaTime();
    const float gdt = TimeHelper::GameTime.DeltaTime;
    // At least 1, because pointer positions are divided by the width and drag distances by both
    // sizes.
    const float W = static_cast<float>(std::max(1, Screen::Width()));
    const float H = static_cast<float>(std::max(1, Screen::Height()));
    const float dpi = AimMath::UsableDpi(Screen::Dpi(), H, BottomScreenCancelInches);
    Transform* pivot = GetTransform();
    Transform* cam = camera->GetTransform();
    const Vector3 ballPos = ball->GetTransform()->Position();

    // F2
    _timeActive += dt;
    if (GameData* data = Data()) data->Stats.TimePlayed += dt;

    const bool resting = ball->IsResting();
    const bool outOfBounds = ball->IsOutOfBounds();

    // F3: the look target returns to the ball after a pan, at once while aiming.
    if (!_isPinching) {
        _timeSinceMove += dt;
        if (_timeSinceMove > TimeAfterMoveForRestore || _aimingBall) {
            // The ratio gains 1 per second, so the way back takes one second from where the pan
            // left the target. The ball's position is read anew each frame; at a ratio of 1 the
            // target simply stays with a moving ball.
            _moveRestoreRatio = Mathf::MoveTowards(_moveRestoreRatio, 1.0f, dt);
            const float e = CameraFraming::EaseInOutCubic(0.0f, 1.0f, _moveRestoreRatio);
            Vector3 p = Vector3::Lerp(_oldMoveTarget, ballPos, e);
            p.y = CameraFraming::LookTargetHeight(p.y);
            LookTarget->SetPosition(p);
            // Halfway back the opening counts as finished, which lets pinches and the aim_ready
            // event through.
            if (!_doneInitialCamera && _moveRestoreRatio >= 0.5f) _doneInitialCamera = true;
        }
    }

    // F4
    const Vector3 L = LookTarget->Position();
    // The view goes to full focus while the ball moves or is out of bounds, and back when it lies
    // in play.
    const float focusGoal = !resting ? 1.0f : (outOfBounds ? 1.0f : 0.0f);
    _focusInterp = Mathf::MoveTowards(_focusInterp, focusGoal, gdt);
    camera->SetFieldOfView(CameraFraming::FieldOfView(_focusInterp, MaxFOV, FocusFOV));
    Vector3 C = cam->LocalPosition();
    const float d = C.Magnitude();
    // StartAim and the release use this as the starting point of a distance blend, so it must hold
    // the distance before step F13 changes it.
    _frameDistance = d;
    Vector3 inputPos = GetMousePos();

    // F5: tutorial prompts by time.
    if (_timeActive > TimeBeforeTutorial) {
        // The prompts form one chain, so at most one comes up per frame, and the order of the
        // tests is their priority.
        if (!_shownLookVertTutorial) {
            _shownLookVertTutorial = true;
            _totalTutorialCamAnglesMoved = 0.0f;
            ShowTutorial(TutorialType::CameraLookVert);
        } else if (_mustShowFreeLookTutorial && !_shownFreeLookTutorial) {
            _shownFreeLookTutorial = true;
            _totalTutorialCamAnglesMoved = 0.0f;
            ShowTutorial(TutorialType::CameraLookHoriz);
        } else if (_showRiskyTutorial && !_shownRiskyTutorial) {
            _shownRiskyTutorial = true;
            ShowTutorial(TutorialType::RiskyShot);
        }
    }

    // F6: the sticks drive a virtual pointer.
    float h = InputHelper::GetHorizAxis();
    float v = InputHelper::GetVertAxis();
    // While aiming, the vertical axis is the shot power, so the alternative look axis is left out
    // then.
    if (v == 0.0f && !_aimingBall) v = InputHelper::GetAltVertLookAxis();
    // The curve is read on the size of the deflection and the sign put back after it, so left and
    // right respond alike. While aiming the direction is reversed.
    const float hc = Curves.ControllerAxisCurve.Evaluate(std::abs(h)) * SignOf(h) * (_aimingBall ? -1.0f : 1.0f);
    const float vc = MathHelper::SmoothLerp(0.0f, 1.0f, std::abs(v)) * SignOf(v);
    _frameVc = vc;
    _sticksIdle = hc == 0.0f && vc == 0.0f;
    if (_usingSticks || _inToggleAimMode) {
        // The virtual pointer is set off from _lastTouch, so the drag code below can treat a stick
        // like a moving finger. The width cancels out: a deflection of 0.5 at strength 0.02 moves
        // it 10 pixels on a width of 1000, which becomes a yaw speed of 10 * 10000 / 1000 = 100.
        inputPos.x = _lastTouch.x + hc * W * (_draggingCamera ? PadLookStrengthX : PadAimStrengthX);
        if (_draggingCamera) inputPos.y = _lastTouch.y + PadLookStrengthY * vc * H;
    }

    // F7: the marker of a risky stroke fades.
    if (_timeSinceShot < 5.0f && !_aimingBall && Shown(ImpactProjector.Get())) {
        _timeSinceShot += dt;
        Projector* marker = ImpactProjector.Get();
        // The curve is read in seconds since the launch. Just a risky launch leaves the marker
        // visible for this, as EndAim hides it after every other ending.
        const float alpha = Curves.PowerShotFadeCurve.Evaluate(_timeSinceShot);
        Color color = marker->GetColor();
        color.a = alpha;
        marker->SetColor(color);
        if (alpha <= Mathf::Epsilon) Show(marker, false);
    }

    // F8
    const bool primaryDown = Input::GetMouseButtonDown(0) ||
                             (Input::TouchCount() > 0 && Input::GetTouch(0).Phase == TouchPhase::Began);
    const bool primaryUp = Input::GetMouseButtonUp(0) ||
                           (Input::TouchCount() > 0 && (Input::GetTouch(0).Phase == TouchPhase::Ended ||
                                                        Input::GetTouch(0).Phase == TouchPhase::Canceled));
    _primaryHeld = Input::GetMouseButton(0);
    // Any finger still down counts as held, so lifting the first of two fingers does not end a
    // drag.
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const TouchPhase phase = Input::GetTouch(i).Phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) _primaryHeld = true;
    }
    _padDown = Input::GetButtonDown("PadA");
    // Taken before PressHandling can change the mode. Otherwise the pad press that starts an aim
    // would also count in AimPass, in the same frame, as the press that ends it.
    _toggleAtFrameStart = _inToggleAimMode;

    float K = d;
    const bool aimingAtStart = _aimingBall;
    bool released = false;
    if (_aimingBall) {
        released = primaryUp || (_toggleAtFrameStart && _usingSticks && _padDown);
        if (released) {
            _rotateSpeed = Vector2::Zero();
        } else {
            if (_sticksIdle) {
                _usingSticks = false;
                if (!_hasUsedSticks) {
                    const float r = inputPos.x / W;
                    if (std::abs(r - _lastAimAmount) < 0.01f) {
                        _timeAimIsStuck += dt;
                        // A pointer held still for long enough, and more than 5% of the width from
                        // its reference, becomes the new reference together with the present yaw.
                        // Held at 0.7 after starting at 0.5, it aims onwards from 0.7.
                        if (_timeAimIsStuck > AimTimeBeforeCurveReset && std::abs(r - _startTouchForAim) > 0.05f) {
                            _startTouchForAim = r;
                            _startAimAngle.y = PivotAngles().y;
                            _timeAimIsStuck = 0.0f;
                        }
                    } else {
                        _timeAimIsStuck = 0.0f;
                    }
                    _lastAimAmount = r;
                    const KeyCurve& curve = W > H ? Curves.AimAmountCurve : Curves.AimAmountCurvePortrait;
                    Vector3 angles = PivotAngles();
                    // The yaw is worked out from the starting angle and not added up frame by
                    // frame. That is why the spin is zeroed below: inertia would be added on top
                    // of it.
                    angles.y = AimMath::SidewaysYaw(_startAimAngle.y, r, _startTouchForAim, GameData::InvertAimDir(),
                                                    curve, AimAmountAtEdges);
                    SetPivotAngles(angles);
                    _rotateSpeed.y = 0.0f;
                } else {
                    const float dx = inputPos.x - _lastTouch.x;
                    // A pointer that has not moved leaves the last speed in place, and step F10
                    // slows it down.
                    if (dx != 0.0f) _rotateSpeed.y = dx * 10000.0f / W;
                }
            } else {
                _usingSticks = _hasUsedSticks = true;
                const float dx = inputPos.x - _lastTouch.x;
                if (dx != 0.0f) _rotateSpeed.y = dx * 10000.0f / W;
            }
            _lastTouch = inputPos;
        }
    } else if (resting || ball->DoneFirstBounce() || _wasPutt) {
        // This branch also runs for a ball after its first bounce and for a rolling putt, when the
        // camera can be turned but the zoom stays as it is.
        if (resting) {
            UpdateZoom(false);
            K = outOfBounds ? FarHeight : _currentIdleHeight;
        }
        PressHandling(inputPos, W, H, dpi, primaryDown, _padDown, _sticksIdle, K);
    }

    // F9: the camera drag and its end.
    if (!_primaryHeld && _sticksIdle && !_inToggleAimMode) {
        if (_draggingCamera) {
            _draggingCamera = false;
            _usingSticks = false;
            // The end of a drag leaves the yaw spinning on, but with a cap, so that a quick flick
            // cannot whirl the view round. The pitch speed dies away separately in the frames that
            // follow.
            _rotateSpeed.y = Mathf::Clamp(_rotateSpeed.y, -1000.0f, 1000.0f);
        } else {
            _usingSticks = false;
            _rotateSpeed.x = Mathf::MoveTowards(_rotateSpeed.x, 0.0f, 1500.0f * dt);
        }
    } else if (_draggingCamera) {
        const float dx = inputPos.x - _lastTouch.x;
        // A pointer that stops brings the yaw to a stop at once, while a stick with no sideways
        // movement keeps the old speed and lets the inertia run out.
        if (!(_usingSticks && dx == 0.0f && !_inToggleAimMode)) _rotateSpeed.y = dx * 10000.0f / W;
        _rotateSpeed.x = (_lastTouch.y - inputPos.y) * 3000.0f / H;
        _lastTouch = inputPos;
        LookTutorials();
        // A ratio of 0 means the return to the ball has not begun; turning the camera keeps
        // putting it off.
        if (_moveRestoreRatio == 0.0f) _timeSinceMove = 0.0f;
    }

    // F10: rotation with inertia.
    if ((_rotateSpeed.x != 0.0f || _rotateSpeed.y != 0.0f) && !_isPinching) {
        Vector3 angles = PivotAngles();
        // The pitch is read as a signed angle because 350 degrees means -10 here; clamped as 350
        // it would jump to the upper limit.
        angles.x = Mathf::Clamp(SignedAngle(angles.x) + _rotateSpeed.x * gdt, MinPitch, MaxPitch);
        angles.y = angles.y + _rotateSpeed.y * gdt;
        SetPivotAngles(angles);
        const float length = _rotateSpeed.Magnitude();
        // The length is slowed and not each axis, so the turn keeps its direction. With a pointer
        // and 0.05 s, (300, 400) loses 150 of its 500 and becomes (210, 280); after stick use the
        // slowing is six times weaker.
        const float slowed = Mathf::MoveTowards(length, 0.0f, gdt * (_hasUsedSticks ? 500.0f : 3000.0f));
        _rotateSpeed = length > 0.0f ? _rotateSpeed * (slowed / length) : Vector2::Zero();
    }

    // F11
    Vector3 T = L;
    bool direct = false;
    if (_aimingBall) {
        AimPass(inputPos, W, H, dpi, released, K, T);
        // AimPass has shifted the camera sideways, so the offset read at the start of the frame is
        // stale.
        C.x = cam->LocalPosition().x;
        // Read after AimPass because the aim may have ended there; the pivot then blends away
        // instead of jumping.
        direct = _aimingBall;
    } else {
        C.x = Mathf::MoveTowards(C.x, 0.0f, 2.0f * dt);
        if (!aimingAtStart && resting && outOfBounds) direct = true;
    }

    // F12: pivot placement.
    if (direct) {
        // Held at 0 during direct placement, while the end of the frame records the pivot's
        // position. When direct placement stops, the one-second blend starts exactly there.
        _targetBlendRatio = 0.0f;
        pivot->SetPosition(T);
    } else {
        _targetBlendRatio = Mathf::MoveTowards(_targetBlendRatio, 1.0f, dt);
        pivot->SetPosition(Vector3(CameraFraming::EaseInOutCubic(_oldBlendTargetPos.x, T.x, _targetBlendRatio),
                                   CameraFraming::EaseInOutCubic(_oldBlendTargetPos.y, T.y, _targetBlendRatio),
                                   CameraFraming::EaseInOutCubic(_oldBlendTargetPos.z, T.z, _targetBlendRatio)));
    }

    // F13: distance.
    const bool readyNow = ball->IsResting() && !ball->IsOutOfBounds();
    if (!_ballWasSleeping && readyNow) {
        // The ball has come to rest in play since the last frame: the distance blend starts again
        // from the present distance. This needs _ballWasSleeping to be updated after this step.
        _cameraDistLerp = 0.0f;
        _initCameraDist = d;
    }
    // At 0.75 per second a full change of distance takes about 1.3 seconds.
    _cameraDistLerp = Mathf::MoveTowards(_cameraDistLerp, 1.0f, 0.75f * dt);
    // The blend is skipped just for a frame in which AimPass asked for it, which is an aim without
    // _blendingFromTouch. The request is cleared below, so it has to be made again each frame.
    if (!_blendCameraHeightInstantly) K = MathHelper::SmoothLerp(_initCameraDist, K, _cameraDistLerp);
    _blendCameraHeightInstantly = false;
    // The distance is measured without the sideways shift, so the shift survives a zoom: (1, 3,
    // -4) at a distance of 10 becomes (1, 6, -8).
    const Vector3 along = Vector3(0.0f, C.y, C.z).Normalized();
    cam->SetLocalPosition(Vector3(C.x, along.y * K, along.z * K));

    // F14: the marker under a ball that is ready.
    if (Projector* touch = TouchProjector.Get()) {
        if (ball->IsResting()) {
            const bool showMarker = _passedLookFlagTutorial && !_aimingBall && !ball->IsOutOfBounds();
            // Tested before the marker is switched on, so the sound plays once as the marker
            // appears and not in every frame it is visible.
            if (!Shown(touch) && showMarker && !BallReadySound.empty()) Audio().PlaySound(BallReadySound);
            Show(touch, showMarker);
            touch->GetTransform()->SetPosition(ballPos + Vector3(0.0f, 1.0f, 0.0f));
            touch->SetOrthographicSize(MathHelper::MapValueOntoRange(K, NearHeight, MaxIdleHeight, 1.0f, 1.5f));
        } else {
            Show(touch, false);
        }
    }

    // F15
    _ballWasSleeping = readyNow;
    if (direct) _oldBlendTargetPos = pivot->Position();
    _wasPaused = TimeHelper::Paused();
    AimReady();
}

void PlayerCamera::AimReady() {
    GolfBall* ball = Ball.Get();
    const bool aimable = _doneInitialCamera && ball != nullptr && ball->CanAim() && ball->IsResting() &&
                         !ball->IsOutOfBounds();
    // Written on the change from not aimable to aimable, so the log gets one entry per turn to aim
    // and not one per frame.
    if (aimable && !_ballWasAimable) EventLog::Write(EventLog::Entry("aim_ready"));
    _ballWasAimable = aimable;
}

void PlayerCamera::PressHandling(Vector3 inputPos, float W, float H, float dpi, bool primaryDown, bool padDown,
                                 bool sticksIdle, float& distanceTarget) {
    (void)H;
    // A pointer going down, the confirm button or a moving stick each count as a press, but not
    // while a drag is already under way.
    const bool press = !_draggingCamera &&
                       (primaryDown || (padDown && !(sticksIdle && _wasPaused)) || (!padDown && !sticksIdle));
    if (!press) return;
    GolfBall* ball = Ball.Get();
    const Vector3 ballScreen = CameraObj->WorldToScreenPoint(ball->GetTransform()->Position());
    // Only the confirm button or the pointer itself may take hold of the ball: a stick nudge near
    // it would start an aim that only a pointer release could end.
    const bool grabInput = primaryDown || padDown;
    // A point behind the camera also gets screen coordinates; the depth test keeps a ball back
    // there from being grabbed.
    bool near = grabInput && ballScreen.z > 0.0f &&
                AimMath::IsNearBall(Vector2(inputPos.x, inputPos.y), Vector2(ballScreen.x, ballScreen.y), dpi);
    if (padDown) {
        // The confirm button takes hold of the ball wherever the pointer is, and starts an aim
        // that a second press ends.
        _inToggleAimMode = true;
        _hasUsedSticks = true;
        near = true;
    } else {
        _inToggleAimMode = false;
    }
    if (!sticksIdle) {
        _usingSticks = _hasUsedSticks = true;
    } else if (primaryDown) {
        _hasUsedSticks = false;
    }
    // Watching a replay in an online game leaves the ball alone; a press near it then turns the
    // camera like any other.
    const bool replay = GameScene::WatchingReplay && GameScene::InOnlineGame;
    if (near && !_isPinching && ball->CanAim() && !replay) {
        // Before the flag lesson is passed, a press on a ball that could be aimed does nothing at
        // all: it starts neither an aim nor a drag.
        if (_passedLookFlagTutorial) StartAim(inputPos, W, distanceTarget);
    } else if (!_draggingCamera && IntroCameraFinished() && !padDown) {
        _draggingCamera = true;
        // The starting point for LookTutorials; without it the first frame of the drag would count
        // the whole change since the last one.
        _lastTutorialCamAngles = CameraObj->GetTransform()->EulerAngles();
    }
    _lastTouch = inputPos;
}

// Sets up an aim at the pressed point. AimPass runs later in the same frame on this state, so
// references, timers and flags left from the last aim must all be reset here.
void PlayerCamera::StartAim(Vector3 inputPos, float W, float& distanceTarget) {
    distanceTarget = NearHeight;
    // The distance starts to blend from where the camera is now, so taking hold of the ball causes
    // no jump.
    _initCameraDist = _frameDistance;
    _cameraDistLerp = 0.0f;
    _blendingFromTouch = true;
    _aimingBall = true;
    _hadRiskyShot = false;
    _aimedWithTouch = false;
    _aimTime = 0.0f;
    _aimRatios.clear();
    _lastAimTouch = inputPos;
    _startTouch = _startTouchForAim = _lastAimAmount = inputPos.x / W;
    _timeAimIsStuck = 0.0f;
    _wasAiming = false;
    // Until a valid pull sets this, a pinch may still take over the aim and no cancel prompt is
    // raised.
    _hasAimedEnough = false;
    _startAimAngle = PivotAngles();
    _lastStickAimRatio = 0.0f;
    _lastSafeRatio = 0.0f;
    _lastTimeOfSafeRatio = Time::Now();

    if (!_passedAimBallTutorial) {
        _passedAimBallTutorial = true;
        CompleteTutorial(false, [this]() { OnAimTutorialFinished(); });
    }
    // The cancel zone belongs to the pointer pull, so an aim begun with the confirm button does
    // not teach it. It also waits its turn behind a risky lesson that is still due.
    if (!_shownCancelTutorial && !_passedCancelTutorial && !_inToggleAimMode && GameData::ShownAimTutorial() &&
        (!_showRiskyTutorial || _passedRiskyTutorial)) {
        _shownCancelTutorial = true;
        ShowTutorial(TutorialType::CancelShot);
    }
}

// Null when there is no ball or no block below it; the callers then apply no surface multipliers
// and allow neither a putt nor a risky shot.
const SurfaceData* PlayerCamera::SurfaceUnderBall() const {
    GolfBall* ball = Ball.Get();
    if (ball == nullptr) return nullptr;
    TerrainBlock* block = ball->CurrentBlock();
    if (block == nullptr) return nullptr;
    return SurfaceLookup::FromBlock(block);
}

PlayerCamera::AimedShot PlayerCamera::ShotFor(float power, Vector3 forward) const {
    AimedShot shot;
    GolfBall* ball = Ball.Get();
    if (ball == nullptr) return shot;
    const float t = power;
    const SurfaceData* surface = SurfaceUnderBall();
    shot.Putt = surface != nullptr && surface->StickToSurface;
    Vector3 dir = forward;
    dir.y = 0.0f;
    dir = dir.Normalized();
    // On a level vector of length 1, a height of tan(pitch) gives exactly that pitch: 45 degrees
    // gives a height of 1. The level part must therefore be normalised first.
    dir.y = std::tan(Mathf::Lerp(ball->MinShootPitch, ball->MaxShootPitch, t) * Mathf::Deg2Rad);
    dir = dir.Normalized();
    // This comes after the normalising, so the scalar changes the length of the direction, and
    // with it the speed, as well as the angle. A putt is normalised again below.
    if (HoleData* hole = GameScene::CurrentHole.get()) dir.y *= hole->PitchScalar;
    shot.StrengthRatio = t;
    shot.InaccuracyPower = t;
    if (surface != nullptr) {
        dir.y *= surface->PitchMultiplier;
        shot.StrengthRatio = t * surface->StrengthMultiplier;
        shot.InaccuracyPower = t * surface->InaccuracyMultiplier;
        shot.RiskyInaccuracy = surface->RiskyShotInaccuracyMultiplier;
        shot.RiskyStrength = surface->RiskyShotStrengthMultiplier;
        shot.ArcRatio = surface->PredictionArcRatio;
        if (shot.Putt) {
            // Just a putt that stays level gets rolling friction, the mean of ground and ball: 0.4
            // and 0.2 give 0.3. A missing material counts as 0.
            if (dir.y == 0.0f) {
                const float ground = surface->Material ? surface->Material->DynamicFriction : 0.0f;
                const float own = ball->Collider && ball->Collider->SharedMaterial() ? ball->Collider->SharedMaterial()->DynamicFriction : 0.0f;
                shot.PuttFriction = (ground + own) * 0.5f;
            }
            dir = dir.Normalized();
        }
    }
    shot.Direction = dir;
    // With the ball's default limits a ratio of 0.5 gives 8.5 for a full shot, between 2 and 15,
    // and 3.5 for a putt, between 2 and 5.
    shot.Strength = Mathf::Lerp(ball->MinStrength, shot.Putt ? ball->MaxPuttStrength : ball->MaxStrength, shot.StrengthRatio);
    return shot;
}

float PlayerCamera::ShotInaccuracy(const AimedShot& shot, bool risky) const {
    float inaccuracy = shot.InaccuracyPower * BallEndInaccuracy;
    RainObject* rain = RainObject::RainInstance();
    // Rain widens a steady shot up to its own limit. The hole's scalar comes after the limit: a
    // base of 1 with rain 3 and limit 2 gives 2, and a hole scalar of 0.5 brings it to 1.
    if (!risky && rain != nullptr) inaccuracy = std::min(rain->MaxInaccuracy, inaccuracy * rain->InaccuracyScalar);
    if (HoleData* hole = GameScene::CurrentHole.get()) inaccuracy *= hole->InacurracyScalar;
    return inaccuracy;
}

Vector3 PlayerCamera::SteadyRelease(Vector3 dir, float strength, float inaccuracy, float spread, float turn, bool putt) {
    dir = Quaternion::AngleAxis(inaccuracy * turn, Vector3::Up()) * dir;
    // An inaccuracy of 2 with a spread of 0.05 gives a factor of 1.15, and a turn of 1 gives 2
    // degrees. The constant 1.05 is also in the steady arc AimPass draws, so the two must change
    // together.
    strength *= inaccuracy * spread + 1.05f;
    RainObject* rain = RainObject::RainInstance();
    if (putt && rain != nullptr) strength *= rain->PuttingStrengthScalar;
    return dir * strength;
}

// One frame of aiming: reads the pull, works out the shot, previews it and, on a release, launches
// or cancels. The two references are results that OnUpdate uses in the same frame to place the
// distance and the pivot.
void PlayerCamera::AimPass(Vector3 inputPos, float W, float H, float dpi, bool released, float& distanceTarget,
                           Vector3& pivotTarget) {
    GolfBall* ball = Ball.Get();
    Transform* pivot = GetTransform();
    Transform* cam = CameraObj->GetTransform();
    const float dt = Time::DeltaTime();
    const float now = Time::Now();
    const Vector3 ballPos = ball->GetTransform()->Position();

    // A1: the references drift toward the screen centre.
    _lastAimTouch = Vector3::MoveTowards(_lastAimTouch, Vector3(W / 2.0f, H / 2.0f, 0.0f), 200.0f * dt);
    _startTouch = Mathf::MoveTowards(_startTouch, 0.5f, 200.0f * dt);

    // A2, A3: the pull and the cancel zone.
    bool cancel = false;
    float ratio = 0.0f;
    if (_hasUsedSticks) {
        // Pulling the stick down gives a negative axis, which becomes positive power. There is no
        // cancel zone on this path.
        ratio = -_frameVc;
    } else {
        AimMath::PullInput in;
        // The pull is measured from this height, which moves towards the middle of the screen at
        // up to 200 pixels per second during the aim.
        in.ReferenceY = _lastAimTouch.y;
        in.PointerX = inputPos.x;
        in.PointerY = inputPos.y;
        in.Width = W;
        in.Height = H;
        in.Dpi = dpi;
        in.CanPullUpToAim = CanPullUpToAim;
        in.PrimaryHeld = _primaryHeld;
        in.Now = now;
        in.LastTimeOfSafeRatio = _lastTimeOfSafeRatio;
        in.LastSafeRatio = _lastSafeRatio;
        in.CancelRatio = BottomScreenCancelRatio;
        in.CancelInches = BottomScreenCancelInches;
        in.EdgeAimScreenRatio = EdgeAimScreenRatio;
        const AimMath::Pull pull = AimMath::TouchPull(in);
        ratio = pull.Ratio;
        cancel = pull.Cancel;
        if (pull.Safe) {
            // The last safe reading and its time go back into TouchPull in the frames that follow.
            _lastTimeOfSafeRatio = now;
            _lastSafeRatio = ratio;
        }
        _lastStickAimRatio = ratio;
    }
    // Stick power slides at 2 per second, so a full pull takes half a second to build up. For a
    // pointer the value was just set directly, and this step merely moves a reading outside 0 to 1
    // back towards that range.
    _lastStickAimRatio = Mathf::MoveTowards(_lastStickAimRatio, Mathf::Clamp01(ratio), 2.0f * dt);

    // A4, A5: surface, power and risk.
    const SurfaceData* surface = SurfaceUnderBall();
    const float G = AimMath::EdgeMargin(dpi, H, BottomScreenEdgeMargin, BottomScreenEdgeMarginPhones);
    const float P = Curves.PullBackCurve.Evaluate(_lastStickAimRatio);
    AimMath::Power power =
        AimMath::PowerFromPull(P, G, _shownRiskyTutorial, surface != nullptr && surface->AllowsRiskyShot);
    const bool putt = surface != nullptr && surface->StickToSurface;
    // A putt is never risky.
    if (putt) {
        power.Risky = false;
        power.Blend = 0.0f;
    }
    const float t = power.T;
    const float b = power.Blend;
    const bool risky = power.Risky;
    if (risky && _shownRiskyTutorial && !_passedRiskyTutorial) {
        // The first risky pull completes the lesson, whether or not a shot follows.
        _passedRiskyTutorial = true;
        GameData::SetShownRiskyTutorial(true);
        CompleteTutorial(false, nullptr);
    }

    // A6: direction, putt and strength.
    Vector3 forward = cam->Forward();
    forward.y = 0.0f;
    const AimedShot shot = ShotFor(t, forward);
    Vector3 dir = shot.Direction;
    const float sr = shot.StrengthRatio;
    const float k = shot.RiskyInaccuracy;
    const float m = shot.RiskyStrength;
    const float a = shot.ArcRatio;
    const float puttFriction = shot.PuttFriction;
    float strength = shot.Strength;

    // A7: the risky wobble.
    float w = 1.0f;
    float c = 1.0f;
    if (risky) {
        if (_hadRiskyShot) {
            const float phase = AimMath::WobblePhase(now, _riskyShotCycleStartTime, RiskyShotCycleDuration);
            // Until the drawn start time is reached the phase is negative, and both wobble values
            // stay at 1.
            if (phase >= 0.0f) {
                w = Curves.RiskyShotCurve.Evaluate(phase);
                c = Curves.RiskyShotCircleCurve.Evaluate(phase);
            }
        } else {
            // Entering the risky range draws a random wait before the wobble begins. Falling out
            // of it and coming back draws a new one, because _hadRiskyShot follows the state of
            // the last frame.
            _riskyShotCycleStartTime = now + Random::Range(RiskyShotMinTimeAtMaxRisk, RiskyShotMaxTimeAtMaxRisk);
        }
        // The blend carries the strength up to the surface's risky multiple: 10 with a multiple of
        // 1.5 and a blend of 0.5 gives 12.5.
        strength = Mathf::Lerp(strength, m * strength, b);
        _cameraShakeIntensity = std::max(0.06f, w);
    }
    _hadRiskyShot = risky;

    // A8: valid aim and the cancel prompt.
    distanceTarget = putt ? Mathf::Lerp(NearHeightPutting, FarHeightPutting, sr) : Mathf::Lerp(NearHeight, FarHeight, sr);
    const bool valid = AimMath::IsValidAim(t, cancel);
    if (valid) _hasAimedEnough = true;
    // Listeners hear just of changes, and not before the first valid pull, so the cancel prompt
    // does not show while a new aim still has no power.
    if (valid != _wasAiming) {
        if (OnShowCancelShotPromptChanged.HasSubscribers() && _hasAimedEnough) {
            if (!valid && _shownCancelTutorial && !_passedCancelTutorial) PassCancelTutorial();
            OnShowCancelShotPromptChanged.Invoke(!valid);
        }
    }
    _wasAiming = valid;
    _lastPower = t;
    _lastStrengthRatio = sr;
    _lastRisky = risky;
    _lastWobble = w;

    // A9: pitch toward the power's pitch.
    {
        Vector3 angles = PivotAngles();
        // The view tilts by at most 50 degrees per second towards the pitch for this strength, so
        // a sudden pull does not jerk it.
        float pitch = Mathf::MoveTowardsAngle(angles.x, Mathf::Lerp(NearPitch, FarPitch, sr), 50.0f * dt);
        pitch = std::min(SignedAngle(pitch), MaxPitch);
        angles.x = pitch;
        SetPivotAngles(angles);
    }
    _blendCameraHeightInstantly = !_blendingFromTouch;

    // A10: sideways camera shift.
    {
        // The shift runs from a quarter of AimArcOffset up to the whole as the pointer goes from
        // left to right, and grows with the power, so an aim without power stays centred. Putts
        // are viewed straight from behind.
        const float offset = putt ? 0.0f
                                  : MathHelper::MapValueOntoRangeSmooth(inputPos.x / W - _startTouch, -0.5f, 0.5f,
                                                                        AimArcOffset * 0.25f, AimArcOffset);
        Vector3 local = cam->LocalPosition();
        local.x = CameraFraming::EaseInQuad(0.0f, offset, t);
        cam->SetLocalPosition(local);
    }

    // A11: inaccuracy and the arc's colour.
    const float inaccuracy = ShotInaccuracy(shot, risky);
    if (LineRenderer* arc = PredictionArc.Get()) {
        const Color colour = Color::Lerp(Color::White(), PredictionArcPowerShotColor, t);
        arc->SetStartColor(colour);
        arc->SetEndColor(colour);
    }

    // A12: landing and focus.
    Vector3 impact = ballPos;
    Vector3 focus = ballPos;
    if (putt) {
        PredictPutt(ballPos, dir * strength * a, sr, puttFriction, impact, focus);
    } else {
        // Worked out without the risky scatter, so marker and pivot do not sway with it. With
        // showArc false this also hides the arc, which step A14 switches on again for a valid aim.
        UpdateTrajectory(ballPos, dir * strength * a * 1.05f, sr, 0.0f, impact, focus, false);
    }
    const float f = risky ? PowerShotCameraFocusRatio
                          : (putt ? PuttingCameraFocusRatio : Mathf::Lerp(MinCameraFocusRatio, MaxCameraFocusRatio, sr));
    const Vector3 between = Vector3::Lerp(ballPos, focus, f);
    // The pivot goes part of the way from the ball to the focus point but keeps the ball's height,
    // so a high landing place does not lift the view.
    pivotTarget = Vector3(between.x, ballPos.y, between.z);

    // A13: the landing marker.
    if (Projector* marker = ImpactProjector.Get()) {
        Show(marker, valid && !putt);
        if (valid) {
            marker->SetColor(Color::Lerp(PowerShotFocusedColor, PowerShotNormalColor, risky ? w : 1.0f));
            marker->GetTransform()->SetPosition(impact + Vector3(0.0f, 10.0f, 0.0f));
            const float s = risky ? Mathf::Lerp(inaccuracy, k * inaccuracy * Mathf::Lerp(0.3f, 1.0f, c), b) : inaccuracy;
            // Even an inaccuracy of 0 leaves a visible marker, of 0.75 times PredictionFXScaleMin.
            marker->SetOrthographicSize((s + 0.5f) * PredictionFXScaleMin * 1.5f);
        }
    }

    // A14: the drawn arc; a risky aim scatters what a release now would launch.
    if (!putt) {
        if (risky) {
            const float I = Mathf::Lerp(inaccuracy, k * inaccuracy, b);
            const float since = now - _riskyShotCycleStartTime;
            // Fixed first coordinates give two separate noise tracks read over time, so the
            // scatter drifts smoothly and does not jump from frame to frame.
            const float na = Mathf::PerlinNoise(239874.0f, since);
            const float nb = Mathf::PerlinNoise(123787.0f, since * 0.7f);
            const float q = inaccuracy * I * std::max(0.1f, w);
            // The changed direction and strength are the ones launched on a release, so the player
            // can time the shot by the arc. With an inaccuracy of 1, a multiplier of 2, a full
            // blend and a wobble of 1 the turn stays within about 10 degrees either way.
            dir = Quaternion::AngleAxis(q * Mathf::Lerp(-5.0f, 5.0f, nb), Vector3::Up()) * dir;
            strength *= AimMath::RiskyStrengthFactor(w, q, na);
        }
        Vector3 drawnImpact;
        Vector3 drawnFocus;
        UpdateTrajectory(ballPos, risky ? dir * strength * a : dir * strength * a * 1.05f, sr, 0.0f, drawnImpact,
                         drawnFocus, valid);
    }

    // A15: samples.
    _aimTime += dt;
    // A short tap does not count as aiming by touch: it takes a finger on the screen after 0.3
    // seconds. From then on a toggle aim also ends when the last finger lifts.
    if (_aimTime > 0.3f && Input::TouchCount() > 0) _aimedWithTouch = true;
    if (_aimedWithTouch) {
        _aimRatios.push_back({strength, now});
        // Bounds the history to the latest 20 frames.
        if (_aimRatios.size() > 20) _aimRatios.pop_front();
    }

    // A16: the release.
    const bool ends = released || (_toggleAtFrameStart && _inToggleAimMode &&
                                   (_padDown || (_aimedWithTouch && Input::TouchCount() == 0)));
    // Everything below runs once per aim, in the frame that ends it.
    if (!ends) return;
    bool launchedRisky = false;
    if (cancel) {
        RaiseCancelPrompt(false);
        EventLog::Write(EventLog::Entry("aim_cancelled").String("why", "cancel zone"));
    } else {
        if (!_blendCameraHeightInstantly) {
            // The distance for the next view starts to blend from here, so the camera eases out
            // after the shot.
            _initCameraDist = _frameDistance;
            _cameraDistLerp = 0.0f;
        }
        RaiseCancelPrompt(false);
        if (!valid) {
            EventLog::Write(EventLog::Entry("aim_cancelled").String("why", "too little power"));
        } else {
            GameData::SetShownAimTutorial(true);
            CompleteTutorial(false, nullptr);
            if (_shownCancelTutorial && !_passedCancelTutorial) PassCancelTutorial();
            Vector3 velocity = dir * strength;
            // Just a steady shot gets its chance part at the release; a risky one already carries
            // its scatter from step A14.
            if (!risky) {
                const float r1 = Random::Range(0.0f, 0.05f);
                const float r2 = Random::Range(-2.5f, 2.5f);
                velocity = SteadyRelease(dir, strength, inaccuracy, r1, r2, putt);
            }
            // Lets the camera be turned while the putt is still rolling, without waiting for a
            // first bounce.
            _wasPutt = putt;
            ball->Launch(velocity, sr, putt, risky, false);
            if (GameData* data = Data()) data->DoShot(sr, risky, putt, AimMath::IsPerfect(risky, w));
            _timeSinceShot = 0.0f;
            launchedRisky = risky;
        }
    }
    (void)pivot;
    EndAim(launchedRisky);
}

// The common end of an aim, whether launched, cancelled or too weak. After a risky launch the
// landing marker stays, and OnUpdate fades it out.
void PlayerCamera::EndAim(bool launchedRisky) {
    if (!launchedRisky) Show(ImpactProjector.Get(), false);
    _hasAimedEnough = false;
    _draggingCamera = false;
    _aimingBall = false;
    _blendingFromTouch = false;
    _inToggleAimMode = false;
    _rotateSpeed = Vector2::Zero();
    Show(PredictionArc.Get(), false);
}

void PlayerCamera::RaiseCancelPrompt(bool show) {
    if (OnShowCancelShotPromptChanged.HasSubscribers()) OnShowCancelShotPromptChanged.Invoke(show);
}

// --- tutorials ---

void PlayerCamera::ShowTutorial(TutorialType type) {
    if (ShowTutorialPanel) ShowTutorialPanel(type);
}

void PlayerCamera::CompleteTutorial(bool secondary, std::function<void()> onClosed) {
    // With no panel to wait for, the follow-up runs at once, so the chain of lessons goes on
    // without a user interface.
    if (CompleteTutorialPanel) {
        CompleteTutorialPanel(secondary, std::move(onClosed));
    } else if (onClosed) {
        onClosed();
    }
}

void PlayerCamera::PassCancelTutorial() {
    _passedCancelTutorial = true;
    GameData::SetPassedCancelTutorial(true);
    CompleteTutorial(true, nullptr);
}

void PlayerCamera::LookTutorials() {
    Transform* cam = CameraObj->GetTransform();
    const Vector3 angles = cam->EulerAngles();
    const bool freeLookPending = _mustShowFreeLookTutorial && !_passedFreeLookTutorial;
    if (_shownLookVertTutorial && !_passedLookVertTutorial) {
        // Step F10 turns the pivot after this call, so zeroing one speed here locks that axis:
        // sideways during the up-down lesson, up and down during the sideways one.
        _rotateSpeed.y = 0.0f;
        // Movement is summed without its sign, so 12 degrees up and 9 down make 21 and pass the 20
        // that are asked for.
        _totalTutorialCamAnglesMoved += std::abs(Mathf::DeltaAngle(_lastTutorialCamAngles.x, angles.x));
        if (_totalTutorialCamAnglesMoved > 20.0f) {
            _passedLookVertTutorial = true;
            CompleteTutorial(false, [this]() { OnLookVertTutorialFinished(); });
        }
    } else if (freeLookPending && _shownFreeLookTutorial) {
        _totalTutorialCamAnglesMoved += std::abs(Mathf::DeltaAngle(_lastTutorialCamAngles.y, angles.y));
        if (_totalTutorialCamAnglesMoved > 20.0f) {
            _passedFreeLookTutorial = true;
            CompleteTutorial(false, [this]() { OnLookHorizTutorialFinished(); });
        }
    } else if (_passedLookVertTutorial && !_passedLookHorizTutorial && !freeLookPending) {
        _rotateSpeed.x = 0.0f;
        _totalTutorialCamAnglesMoved += std::abs(Mathf::DeltaAngle(_lastTutorialCamAngles.y, angles.y));
        if (_totalTutorialCamAnglesMoved > 20.0f) {
            _passedLookHorizTutorial = true;
            CompleteTutorial(false, [this]() { OnLookHorizTutorialFinished(); });
        }
    } else if (_passedLookHorizTutorial && !_passedLookFlagTutorial && !freeLookPending) {
        GolfHole* hole = _tutorialGolfHole.Get();
        // Without a main hole there is no flag to look at: the step passes rather than lock the ball.
        const bool looked =
            hole == nullptr ||
            (std::abs(MathHelper::AngleFromSourceToTargetPos(*cam, angles.y, hole->GetTransform()->Position())) < 1.0f &&
             SignedAngle(PivotAngles().x) < 50.0f);
        // Looking at the flag means facing the cup to within 1 degree with the view pitched less
        // than 50 degrees down.
        if (looked) {
            _passedLookFlagTutorial = true;
            CompleteTutorial(false, [this]() { OnLookFlagTutorialFinished(); });
        }
    }
    _lastTutorialCamAngles = angles;
}

void PlayerCamera::OnLookVertTutorialFinished() {
    _passedLookVertTutorial = true;
    _totalTutorialCamAnglesMoved = 0.0f;
    ShowTutorial(TutorialType::CameraLookHoriz);
}

void PlayerCamera::OnLookHorizTutorialFinished() {
    _passedLookHorizTutorial = true;
    // Both the sideways and the free-look lesson end here, so both flags are set; otherwise a
    // pending free look would hold back the flag lesson.
    _passedFreeLookTutorial = true;
    _totalTutorialCamAnglesMoved = 0.0f;
    ShowTutorial(TutorialType::CameraLookFlag);
}

void PlayerCamera::OnLookFlagTutorialFinished() {
    _passedLookFlagTutorial = true;
    ShowTutorial(TutorialType::AimBall);
}

void PlayerCamera::OnAimTutorialFinished() {
    _passedAimBallTutorial = true;
    GolfBall* ball = Ball.Get();
    // If the ball is already on its way when the panel closes, there is no point in asking for a
    // shot, and the lesson is stored as done.
    if (!_aimingBall && ball != nullptr && !ball->IsResting()) {
        GameData::SetShownAimTutorial(true);
        return;
    }
    ShowTutorial(TutorialType::ShootBall);
}

// --- zoom and pinch ---

void PlayerCamera::UpdateZoom(bool forceUpdate) {
    GolfBall* ball = Ball.Get();
    if (!forceUpdate && (ball == nullptr || !ball->IsResting() || ball->IsOutOfBounds())) return;
    const CameraFraming::ZoomLimits limits{NearHeight, MaxIdleHeight, IdleHeightStretchBuffer};
    const float scroll = Input::MouseScrollDelta().y;
    if (scroll != 0.0f) {
        _currentIdleHeight = CameraFraming::WheelZoom(_currentIdleHeight, scroll, limits);
        // The wheel restarts the spring-back from the height it has just set, as a pinch does.
        _pinchRestoreRatio = 0.0f;
        _idleHeightAtPinchEnd = _currentIdleHeight;
        return;
    }
    // While fingers hold the zoom the height is theirs; springing back would work against them.
    if (_isPinching) return;
    const CameraFraming::SpringBack back = CameraFraming::SpringBackStep(
        _currentIdleHeight, _pinchRestoreRatio, _idleHeightAtPinchEnd, Time::DeltaTime(), limits);
    _currentIdleHeight = back.Height;
    _pinchRestoreRatio = back.Ratio;
}

void PlayerCamera::PinchRecognized(PinchRecognizer& pinch) {
    if (!_doneInitialCamera) return;
    if (_aimingBall) {
        // Once a real pull has been made, a second finger no longer breaks off the aim.
        if (_hasAimedEnough) return;
        _blendingFromTouch = false;
        _aimingBall = false;
        RaiseCancelPrompt(false);
        _draggingCamera = true;
        Show(PredictionArc.Get(), false);
        Show(ImpactProjector.Get(), false);
        _rotateSpeed = Vector2::Zero();
        EventLog::Write(EventLog::Entry("aim_cancelled").String("why", "pinch"));
    }
    GolfBall* ball = Ball.Get();
    if (ball == nullptr || !ball->IsResting() || ball->IsOutOfBounds() || !LookTarget) return;
    if (!_isPinching) {
        // Taken once per pinch. Later calls measure from this height and the starting finger
        // distance, so the zoom does not build up from call to call.
        _idleHeightAtPinchStart = _currentIdleHeight;
        _isPinching = true;
        _draggingCamera = false;
        _lastTouchPos = pinch.Location();
    }
    const CameraFraming::ZoomLimits limits{NearHeight, MaxIdleHeight, IdleHeightStretchBuffer};
    _currentIdleHeight =
        CameraFraming::PinchZoom(_idleHeightAtPinchStart, pinch.StartDistance(), pinch.Distance(), _currentIdleHeight, limits);

    const Vector2 location = pinch.Location();
    if ((location - _lastTouchPos).SqrMagnitude() > 0.0f && CameraObj) {
        const std::uint32_t mask = MiscHelper::GetLayerMask("LookTest");
        RaycastHit now;
        RaycastHit before;
        const Ray toNow = CameraObj->ScreenPointToRay(Vector3(location.x, location.y, 0.0f));
        const Ray toBefore = CameraObj->ScreenPointToRay(Vector3(_lastTouchPos.x, _lastTouchPos.y, 0.0f));
        if (Physics::Raycast(toNow, now, 200.0f, mask) && Physics::Raycast(toBefore, before, 200.0f, mask)) {
            // The target moves by the ground distance between the old and new pinch centre, so the
            // ground stays under the fingers: a point going from x = 10 to x = 12 moves the target
            // by -2. If either ray misses, this step is left out.
            Vector3 target = LookTarget->Position() + (before.Point - now.Point);
            if (Terrain* terrain = _mainTerrain.Get()) {
                const Rect bounds = terrain->GetBounds();
                target.x = Mathf::Clamp(target.x, bounds.x - 5.0f, bounds.x + bounds.width + 5.0f);
                // The bounds are a flat rectangle whose y is the world's z. The target may leave
                // the terrain by up to 5 units.
                target.z = Mathf::Clamp(target.z, bounds.y - 5.0f, bounds.y + bounds.height + 5.0f);
            }
            LookTarget->SetPosition(target);
        }
        _lastTouchPos = location;
    }
    _timeSinceMove = 0.0f;
    _moveRestoreRatio = 0.0f;
    _pinchRestoreRatio = 0.0f;
    // The way back to the ball starts from the panned position, and the delay before it starts
    // anew with each pinch update.
    _oldMoveTarget = LookTarget->Position();
    _idleHeightAtPinchEnd = _currentIdleHeight;
}

void PlayerCamera::PinchCompleted(PinchRecognizer&) { _isPinching = false; }

void PlayerCamera::OnResetMap() {
    SetPivotAngles(OriginalLookAngles);
    RaiseCancelPrompt(false);
    // Clears the aim as EndAim does, but hides the landing marker in every case, as a fading one
    // would belong to the old stroke.
    _hasAimedEnough = _draggingCamera = _aimingBall = _blendingFromTouch = _inToggleAimMode = false;
    _rotateSpeed = Vector2::Zero();
    Show(PredictionArc.Get(), false);
    Show(ImpactProjector.Get(), false);
    // A player who finished the aim lessons since Start gets the risky one from here on.
    if (!_shownRiskyTutorial && GameData::ShownAimTutorial()) _showRiskyTutorial = true;
}

Vector3 PlayerCamera::GetMousePos() const {
    // With two or more fingers down, the first finger's own position is used.
    if (Input::TouchCount() >= 2) return Vector3::FromXY(Input::GetTouch(0).Position);
    return Vector3::FromXY(Input::MousePosition());
}

Vector3 PlayerCamera::PivotAngles() const { return GetTransform()->EulerAngles(); }

void PlayerCamera::SetPivotAngles(Vector3 angles) { GetTransform()->SetEulerAngles(angles); }

// --- prediction ---

TrajectoryPrediction::Shot PlayerCamera::PredictFlight(Vector3 initialPosition, Vector3 velocity, float strengthRatio,
                                                       bool showArc, const TrajectoryPrediction::RayCast& cast) const {
    // Without a ball or a body the flight is predicted free of drag.
    float drag = 0.0f;
    if (GolfBall* ball = Ball.Get()) {
        if (Rigidbody* body = ball->RigidBody()) drag = body->Drag();
    }
    TrajectoryPrediction::WindStep windStep;
    if (WindObject* wind = WindObject::WindInstance()) {
        // The strength is read once for the whole prediction, so every step of the arc flies in
        // the same wind. The callback holds a reference it tests, and a wind object that has gone
        // counts as no wind.
        const Vector3 strength = wind->GetWindStrength(showArc);
        Ref<WindObject> windRef(wind);
        windStep = [windRef, strength](Vector3, float height, float step) {
            WindObject* w = windRef.Get();
            return w != nullptr ? w->GetResolvedWind(strength, height, step) : Vector3::Zero();
        };
    }
    return TrajectoryPrediction::PredictShot(initialPosition, velocity, strengthRatio, Physics::Gravity(), drag, showArc,
                                             cast, windStep);
}

bool PlayerCamera::UpdateTrajectory(Vector3 initialPosition, Vector3 velocity, float strengthRatio, float screenRatio,
                                    Vector3& impactPosition, Vector3& focusPosition, bool showArc) {
    (void)screenRatio;
    LineRenderer* arc = PredictionArc.Get();
    Show(arc, showArc);
    // Flights are also tested against ReflectOnly, which the putt prediction leaves out.
    const std::uint32_t mask = Mask({"Floor", "OutOfBounds", "Water", "ReflectOnly", "EditorOnly"});
    const TrajectoryPrediction::Shot shot = PredictFlight(initialPosition, velocity, strengthRatio, showArc, MaskedCast(mask));
    impactPosition = shot.Impact;
    focusPosition = shot.Focus;

    if (showArc && arc != nullptr) {
        arc->SetPositions(std::vector<Vector3>(shot.Arc.begin(), shot.Arc.end()));
    }
    Projector* shadow = ArcLineShadowProjector.Get();
    if (showArc && shadow != nullptr) {
        Vector3 flat = impactPosition - initialPosition;
        flat.y = 0.0f;
        const float distance = flat.Magnitude();
        Transform* parent = shadow->GetTransform()->Parent();
        Transform* holder = parent != nullptr ? parent : shadow->GetTransform();
        // The holder goes to the ball's place but keeps its own height.
        holder->SetPosition(Vector3(initialPosition.x, holder->Position().y, initialPosition.z));
        // Start and landing at the same place give no direction to turn to, so the old rotation
        // stays.
        if (distance > 0.0f) holder->SetRotation(Quaternion::LookRotation(flat));
        // Half the distance serves as scale and as projector size: a landing 30 units away gives
        // 15 for both.
        holder->SetLocalScale(Vector3(distance / 2.0f, distance / 2.0f, distance / 2.0f));
        shadow->SetOrthographicSize(distance / 2.0f);
    }
    Show(shadow, showArc && _canShowArcShadow);
    return shot.Hit;
}

bool PlayerCamera::PredictPutt(Vector3 initialPosition, Vector3 velocity, float strengthRatio, float friction,
                               Vector3& impactPosition, Vector3& focusPosition) {
    const std::uint32_t mask = Mask({"Floor", "OutOfBounds", "Water", "EditorOnly"});
    const TrajectoryPrediction::Putt putt =
        TrajectoryPrediction::PredictPutt(initialPosition, velocity, strengthRatio, friction, MaskedCast(mask));
    impactPosition = putt.Impact;
    focusPosition = putt.Focus;
    // Impact and focus are already written, so the caller can place the camera even when there is
    // no line to draw.
    if (!putt.Drawn) return false;
    if (LineRenderer* arc = PredictionArc.Get()) {
        Show(arc, true);
        arc->SetPositions(std::vector<Vector3>(putt.Line.begin(), putt.Line.end()));
        // Replaces the power colour AimPass has just given the line; a putt is drawn white at
        // every strength.
        arc->SetStartColor(Color::White());
        arc->SetEndColor(Color::White());
        arc->SetStartWidth(0.1f);
        arc->SetEndWidth(0.2f);
    }
    Show(ArcLineShadowProjector.Get(), false);
    return true;
}

}  // namespace qv
