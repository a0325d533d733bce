#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ballplay/CameraCurves.h"
#include "ballplay/TrajectoryPrediction.h"
#include "foundation/GameObjectExt.h"
#include "foundation/GameRealTimer.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;
class GolfBall;
class GolfHole;
class LineRenderer;
class Projector;
class SplineController;
class SurfaceData;
class Terrain;
class Transform;

// The camera rig of a hole: a pivot (this object) that the player turns and that sits near the
// ball, the camera at an offset below it, and a free look target. It frames the ball or the stroke
// being aimed, zooms and pans, plays the hole's opening fly-over, and turns drags into strokes.
class PlayerCamera : public GameObjectExt {
public:
    using OnShowCancelShotPromptChangedDelegate = Event<bool>::Handler;

    // Tutorial panels, in the order the first play meets them.
    enum class TutorialType {
        CameraLookVert = 0,
        CameraLookHoriz = 1,
        CameraLookFlag = 2,
        AimBall = 3,
        ShootBall = 4,
        RiskyShot = 5,
        AimBall2 = 6,
        CancelShot = 7,
    };

    // One strength sample of an aim.
    struct AimRatio {
        float Ratio = 0.0f;
        float Time = 0.0f;
    };

    // What a release launches for a power (0..1) and the camera's heading, before the release's own
    // scatter and a risky aim's wobble.
    struct AimedShot {
        Vector3 Direction = Vector3(0.0f, 0.0f, 1.0f);
        float Strength = 0.0f;
        float StrengthRatio = 0.0f;
        bool Putt = false;
        float InaccuracyPower = 0.0f;
        float RiskyInaccuracy = 6.0f;
        float RiskyStrength = 1.0f;
        float ArcRatio = 1.0f;
        float PuttFriction = 0.5f;
    };

    // Scene references.
    Ref<GolfBall> Ball;
    Ref<Camera> CameraObj;
    Ref<Transform> LookTarget;
    Ref<LineRenderer> PredictionArc;
    Ref<Projector> ImpactProjector;
    Ref<Projector> ArcLineShadowProjector;
    Ref<Projector> TouchProjector;
    std::string BallReadySound;

    // Framing.
    bool MatchCameraToFogColour = true;
    float NearHeight = 15.0f;
    float FarHeight = 25.0f;
    float NearHeightPutting = 7.0f;
    float FarHeightPutting = 25.0f;
    float IdleHeight = 45.0f;
    float MaxIdleHeight = 60.0f;
    float IdleHeightStretchBuffer = 5.0f;
    float MaxFOV = 70.0f;
    float FocusFOV = 40.0f;
    float TimeAfterMoveForRestore = 2.0f;
    float InitialCameraDuration = 2.0f;
    Vector3 OriginalLookAngles;

    // Aiming.
    float EdgeAimScreenRatio = 0.9f;
    float BallEndInaccuracy = 3.0f;
    float PredictionFXScaleMin = 2.0f;
    Color PredictionArcPowerShotColor = Color(1.0f, 0.2f, 0.2f, 1.0f);
    Color PowerShotNormalColor = Color::White();
    Color PowerShotFocusedColor = Color::Yellow();
    float BottomScreenEdgeMargin = 0.45f;
    float BottomScreenEdgeMarginPhones = 0.55f;
    float BottomScreenCancelRatio = 0.92f;
    float BottomScreenCancelInches = 0.4f;
    float PadLookStrengthX = 0.01f;
    float PadLookStrengthY = 0.01f;
    float PadAimStrengthX = 0.01f;
    float PadAimStrengthY = 0.01f;
    float AimAmountAtEdges = 179.0f;
    float AimTimeBeforeCurveReset = 1.0f;
    float TimeBeforeTutorial = 3.0f;
    bool CanPullUpToAim = false;
    float MinPitch = 15.0f;
    float MaxPitch = 80.0f;
    float NearPitch = 45.0f;
    float FarPitch = 45.0f;
    float AimArcOffset = -5.0f;
    float MinCameraFocusRatio = 0.55f;
    float MaxCameraFocusRatio = 0.55f;
    float PowerShotCameraFocusRatio = 0.45f;
    float PuttingCameraFocusRatio = 0.4f;
    float RiskyShotCycleDuration = 4.0f;
    float RiskyShotMinTimeAtMaxRisk = 3.0f;
    float RiskyShotMaxTimeAtMaxRisk = 5.0f;
    // The designer curves (and the shipped inaccuracy) come from this data file when the camera
    // starts; empty keeps what is set.
    std::string CurvesFile = CameraCurves::DEFAULT_PATH;
    CameraCurves Curves = CameraCurves::Defaults();

    static inline Event<bool> OnShowCancelShotPromptChanged;
    // The tutorial panels belong to the interface; until it is there nothing shows, and completing
    // a panel runs its callback at once.
    static inline std::function<void(TutorialType)> ShowTutorialPanel;
    static inline std::function<void(bool secondary, std::function<void()> onClosed)> CompleteTutorialPanel;

    static bool IntroCameraFinished() { return _doneInitialCamera; }
    static void ResetStatics();

    const char* TypeName() const override { return "PlayerCamera"; }
    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void OnResetMap();
    void PinchRecognized(PinchRecognizer& pinch);
    void PinchCompleted(PinchRecognizer& pinch);
    void OnEndCameraSpline();
    void EndCameraIntro() { _doneInitialCamera = true; }
    void UpdateZoom(bool forceUpdate);
    Vector3 GetMousePos() const;

    // The flight the aim predicts for a stroke (gravity, the ball's drag, the scene's wind), each step
    // cast with `cast`; the drawn arc casts rays on the ground layers.
    TrajectoryPrediction::Shot PredictFlight(Vector3 initialPosition, Vector3 velocity, float strengthRatio, bool showArc,
                                             const TrajectoryPrediction::RayCast& cast) const;
    bool UpdateTrajectory(Vector3 initialPosition, Vector3 velocity, float strengthRatio, float screenRatio,
                          Vector3& impactPosition, Vector3& focusPosition, bool showArc);
    bool PredictPutt(Vector3 initialPosition, Vector3 velocity, float strengthRatio, float friction,
                     Vector3& impactPosition, Vector3& focusPosition);

    void OnLookVertTutorialFinished();
    void OnLookHorizTutorialFinished();
    void OnLookFlagTutorialFinished();
    void OnAimTutorialFinished();
    void OnAimToggleTutorial1Finished() {}

    // Read-outs for tests and tools.
    // The shot the current aim would give with `power` along `forward` (flattened), from the surface under the ball.
    AimedShot ShotFor(float power, Vector3 forward) const;
    // The spread of a release: the surface's, then the rain's (a risky aim ignores the rain's) and the hole's.
    float ShotInaccuracy(const AimedShot& shot, bool risky) const;
    // The velocity of a release that is not risky: the two draws of its scatter, `spread` in [0, 0.05]
    // quickening it and `turn` in [-2.5, 2.5] turning it, both scaled by the inaccuracy; a putt in rain is slower.
    static Vector3 SteadyRelease(Vector3 dir, float strength, float inaccuracy, float spread, float turn, bool putt);
    bool IsAiming() const { return _aimingBall; }
    bool IsDraggingCamera() const { return _draggingCamera; }
    bool InCameraSpline() const { return _inCameraSpline; }
    float CurrentIdleHeight() const { return _currentIdleHeight; }
    bool PassedLookFlagTutorial() const { return _passedLookFlagTutorial; }
    // The power, strength ratio and risk of the last aiming frame.
    float LastPower() const { return _lastPower; }
    float LastStrengthRatio() const { return _lastStrengthRatio; }
    bool LastAimRisky() const { return _lastRisky; }
    bool LastAimValid() const { return _wasAiming; }
    float LastWobble() const { return _lastWobble; }

private:
    Routine DoIntroCameraSpline(Ref<SplineController> controller);
    void AimPass(Vector3 inputPos, float W, float H, float dpi, bool released, float& distanceTarget, Vector3& pivotTarget);
    void PressHandling(Vector3 inputPos, float W, float H, float dpi, bool primaryDown, bool padDown, bool sticksIdle,
                       float& distanceTarget);
    void StartAim(Vector3 inputPos, float W, float& distanceTarget);
    void LookTutorials();
    void ShowTutorial(TutorialType type);
    void CompleteTutorial(bool secondary, std::function<void()> onClosed);
    void PassCancelTutorial();
    void RaiseCancelPrompt(bool show);
    void EndAim(bool launchedRisky);
    void AimReady();
    const SurfaceData* SurfaceUnderBall() const;
    Vector3 PivotAngles() const;
    void SetPivotAngles(Vector3 angles);

    static inline bool _doneInitialCamera = false;

    // Framing state.
    float _focusInterp = 0.0f;
    bool _blendCameraHeightInstantly = true;
    bool _blendingFromTouch = false;
    float _initCameraDist = 0.0f;
    float _cameraDistLerp = 1.0f;
    float _currentIdleHeight = 45.0f;
    bool _ballWasSleeping = true;
    bool _isPinching = false;
    float _idleHeightAtPinchStart = 0.0f;
    float _pinchRestoreRatio = 0.0f;
    float _idleHeightAtPinchEnd = 0.0f;
    float _targetBlendRatio = 0.0f;
    Vector3 _oldBlendTargetPos;
    float _timeSinceMove = 0.0f;
    float _moveRestoreRatio = 0.0f;
    Vector3 _oldMoveTarget;
    bool _canShowArcShadow = true;
    bool _inCameraSpline = false;
    Ref<Terrain> _mainTerrain;
    std::unique_ptr<PinchRecognizer> _recognizer;
    Vector2 _lastTouchPos;
    Ref<SplineController> _introSpline;

    // Aim and input state.
    float _timeSinceShot = 999.0f;
    bool _draggingCamera = false;
    bool _aimingBall = false;
    bool _wasAiming = false;
    bool _hasAimedEnough = false;
    Vector2 _rotateSpeed;
    Vector3 _startAimAngle;
    Vector3 _lastTouch;
    Vector3 _lastAimTouch;
    float _startTouch = 0.5f;
    float _startTouchForAim = 0.5f;
    float _timeAimIsStuck = 0.0f;
    float _lastAimAmount = 0.0f;
    bool _usingSticks = false;
    bool _hasUsedSticks = false;
    bool _inToggleAimMode = false;
    bool _hadRiskyShot = false;
    float _riskyShotCycleStartTime = 0.0f;
    bool _shownLookVertTutorial = false;
    bool _passedLookVertTutorial = false;
    bool _passedLookHorizTutorial = false;
    bool _passedLookFlagTutorial = false;
    bool _passedAimBallTutorial = false;
    bool _passedShootBallTutorial = false;
    bool _showRiskyTutorial = false;
    bool _shownRiskyTutorial = false;
    bool _passedRiskyTutorial = false;
    bool _passedCancelTutorial = false;
    bool _shownCancelTutorial = false;
    bool _mustShowFreeLookTutorial = false;
    bool _passedFreeLookTutorial = false;
    bool _shownFreeLookTutorial = false;
    Vector3 _lastTutorialCamAngles;
    float _totalTutorialCamAnglesMoved = 0.0f;
    float _timeActive = 0.0f;
    Ref<GolfHole> _tutorialGolfHole;
    bool _wasPaused = false;
    float _lastStickAimRatio = 0.0f;
    bool _aimedWithTouch = false;
    float _aimTime = 0.0f;
    bool _wasPutt = false;
    std::deque<AimRatio> _aimRatios;
    float _lastTimeOfSafeRatio = 0.0f;
    float _lastSafeRatio = 0.0f;
    float _cameraShakeIntensity = 0.0f;

    // This frame's figures, for the read-outs and the event log.
    float _lastPower = 0.0f;
    float _lastStrengthRatio = 0.0f;
    bool _lastRisky = false;
    float _lastWobble = 1.0f;
    bool _sticksIdle = true;
    bool _lookVertOnly = false;
    bool _lookHorizOnly = false;
    bool _ballWasAimable = false;
    float _frameDistance = 0.0f;
    float _frameVc = 0.0f;
    bool _primaryHeld = false;
    bool _padDown = false;
    bool _toggleAtFrameStart = false;
    EventId _resetMapSubscription = 0;
};

}  // namespace qv
