#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace qv {

// A control of the interface as stick navigation sees it. The UI toolkit's event system adapts its
// selectables to this when it arrives; tests use fakes.
class UiSelectable {
public:
    enum class Direction { Left, Right, Up, Down };

    virtual ~UiSelectable() = default;
    // Its object is active in the scene.
    virtual bool IsActive() const = 0;
    virtual bool IsButton() const = 0;
    // The explicit navigation neighbour in that direction, or nullptr.
    virtual UiSelectable* Neighbour(Direction direction) const = 0;
};

// The interface's current selection, as kept by its event system.
class UiSelection {
public:
    virtual ~UiSelection() = default;
    virtual UiSelectable* Current() = 0;
    virtual void Select(UiSelectable* target) = 0;
};

// The game's named controller inputs behind one static facade: confirm, back and menu buttons, the
// aiming and looking axes, gamepad mode, and stick-driven navigation between interface buttons.
// The game-flow object calls Update() once a frame.
class InputHelper {
public:
    static constexpr float MIN_SWIPE_DURATION = 0.3f;

    // Raised when gamepad mode changes (and once more after OnButtonHidden in gamepad mode).
    static inline Event<> OnUsingGamepadChanged;

    static bool PressedConfirmButton();
    static bool PressedBackButton();
    static bool PressedMenuButton();
    static bool IsUsingGamepad() { return _isUsingGamepad; }

    static float GetHorizAxis();
    static float GetTriggerAxis();
    static float GetVertAxis();
    static float GetAltVertLookAxis();
    static float GetHorizSwipe() { return _lastHorizSwipe; }
    static float GetVertSwipe() { return _lastVertSwipe; }
    static bool PressedUp() { return GetVertSwipe() > 0.5f; }
    static bool PressedDown() { return GetVertSwipe() < -0.5f; }

    static bool MovedLeft() { return _movedLeft; }
    static bool MovedRight() { return _movedRight; }
    static bool MovedUp() { return _movedUp; }
    static bool MovedDown() { return _movedDown; }
    static bool PressedAnyButton() { return _pressedAnyButton; }
    static bool PressedY() { return _pressedY; }
    static bool UsingAppleTvRemote() { return _usingAppleTvRemote; }

    // The left mouse button went down this frame and nobody consumed it in this frame.
    static bool GetLeftMouseButtonDown();
    static void ClearLeftMouseButton();

    // A button went out of sight: in gamepad mode the prompts are refreshed on the next update.
    static void OnButtonHidden();

    static void Update();

    // The interface's selection that stick navigation moves; nullptr until the UI is up.
    static void SetUiSelection(UiSelection* selection) { _uiSelection = selection; }

    // Everything back to the state at start-up, subscribers dropped (tests).
    static void Reset();

    // The accelerometer low-pass filter of an InputHelper object, which the game does not use.
    // A desktop has no accelerometer: the device acceleration reads zero.
    InputHelper();
    ~InputHelper();
    InputHelper(const InputHelper&) = delete;
    InputHelper& operator=(const InputHelper&) = delete;

    static InputHelper* Instance() { return _instance; }
    Vector3 LowPassFilterAccelerometer();

    float AccelerometerUpdateInterval = 1.0f / 60.0f;
    float LowPassKernelWidthInSeconds = 1.0f;
    float LowPassFilterFactor = AccelerometerUpdateInterval / LowPassKernelWidthInSeconds;
    Vector3 LowPassValue;

private:
    static void SetIsUsingGamepad(bool value);
    static void NavigationStep();
    static bool TryMove(float dx, float dy);
    static void ClearSwipes();
    static Vector3 DeviceAcceleration();

    static inline bool _isUsingGamepad = false;
    static inline bool _refreshGamepadButtons = false;
    static inline bool _usingAppleTvRemote = false;
    static inline bool _hadMovedLeft = false;
    static inline bool _hadMovedRight = false;
    static inline bool _hadMovedUp = false;
    static inline bool _hadMovedDown = false;
    static inline bool _movedLeft = false;
    static inline bool _movedRight = false;
    static inline bool _movedUp = false;
    static inline bool _movedDown = false;
    static inline bool _pressedAnyButton = false;
    static inline bool _pressedY = false;
    static inline int _lastSwipeFrame = -1;
    static inline float _lastHorizSwipe = 0.0f;
    static inline float _lastVertSwipe = 0.0f;
    static inline float _lastSwipeTime = 0.0f;
    static inline float _lastButtonChangeTime = 0.0f;
    static inline int _lastLeftMouseFrame = -1;
    static inline UiSelection* _uiSelection = nullptr;
    static inline InputHelper* _instance = nullptr;
};

}  // namespace qv
