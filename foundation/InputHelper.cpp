#include "foundation/InputHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace qv {

namespace {

bool SameSign(float a, float b) { return (a > 0.0f) == (b > 0.0f); }

}  // namespace

bool InputHelper::PressedConfirmButton() { return Input::GetButtonDown("PadA"); }
bool InputHelper::PressedBackButton() { return Input::GetButtonDown("PadB"); }
bool InputHelper::PressedMenuButton() { return Input::GetButtonDown("Pause"); }

float InputHelper::GetHorizAxis() {
    return std::clamp(Input::GetAxis("Horiz") + GetTriggerAxis() + Input::GetAxis("RightStickHoriz"), -1.0f, 1.0f);
}

float InputHelper::GetTriggerAxis() {
    return std::max(Input::GetAxis("L1"), Input::GetAxis("L2")) - std::max(Input::GetAxis("R1"), Input::GetAxis("R2"));
}

float InputHelper::GetVertAxis() { return Input::GetAxis("Vert"); }
float InputHelper::GetAltVertLookAxis() { return Input::GetAxis("RightStickVert"); }

bool InputHelper::GetLeftMouseButtonDown() {
    return Input::GetMouseButtonDown(0) && _lastLeftMouseFrame != Time::FrameCount();
}

void InputHelper::ClearLeftMouseButton() { _lastLeftMouseFrame = Time::FrameCount(); }

void InputHelper::OnButtonHidden() {
    if (_isUsingGamepad) _refreshGamepadButtons = true;
}

void InputHelper::SetIsUsingGamepad(bool value) {
    if (value == _isUsingGamepad) return;
    _isUsingGamepad = value;
    OnUsingGamepadChanged.Invoke();
}

void InputHelper::Update() {
    if (!Input::AnyJoystick()) {
        // Switched off quietly: nobody is looking at gamepad prompts once the pad is gone.
        _isUsingGamepad = false;
        // Every per-update flag is cleared, not only when gamepad mode was on: a release or press
        // seen just before the unplugging must not read as current for as long as no pad is there.
        _pressedAnyButton = false;
        _pressedY = false;
        _hadMovedLeft = _hadMovedRight = _hadMovedUp = _hadMovedDown = false;
        _movedLeft = _movedRight = _movedUp = _movedDown = false;
        NavigationStep();
        return;
    }

    const float h = Input::GetAxis("Horiz");
    const float v = Input::GetAxis("Vert");
    const float ah = std::fabs(h);
    const float av = std::fabs(v);
    const bool left = Input::GetButtonDown("DPadLeft") || (h < 0.0f && av < ah);
    const bool right = Input::GetButtonDown("DPadRight") || (h > 0.0f && av < ah);
    const bool up = Input::GetButtonDown("DPadUp") || (av >= ah && v > 0.0f);
    const bool down = Input::GetButtonDown("DPadDown") || (av >= ah && v < 0.0f);

    _pressedY = Input::GetButtonDown("PadY");
    const bool any = Input::GetButtonDown("PadA") || Input::GetButtonDown("PadB") || Input::GetButtonDown("Pause");
    _pressedAnyButton = any;

    bool wanted = _isUsingGamepad || left || right || up || down || any;
    if (Input::TouchCount() > 0 || Input::GetMouseButtonDown(1)) wanted = false;

    if (wanted != _isUsingGamepad) {
        SetIsUsingGamepad(wanted);
    } else if (_refreshGamepadButtons) {
        _refreshGamepadButtons = false;
        OnUsingGamepadChanged.Invoke();
    }

    _movedLeft = !left && _hadMovedLeft;
    _movedRight = !right && _hadMovedRight;
    _movedUp = !up && _hadMovedUp;
    _movedDown = !down && _hadMovedDown;
    _hadMovedLeft = left;
    _hadMovedRight = right;
    _hadMovedUp = up;
    _hadMovedDown = down;

    NavigationStep();
}

void InputHelper::ClearSwipes() {
    _lastHorizSwipe = 0.0f;
    _lastVertSwipe = 0.0f;
}

void InputHelper::NavigationStep() {
    if (!_isUsingGamepad || _usingAppleTvRemote) {
        // Without this the last swipe would be read again every frame after gamepad mode ends.
        ClearSwipes();
        return;
    }
    const int frame = Time::FrameCount();
    if (frame == _lastSwipeFrame) return;
    _lastSwipeFrame = frame;

    if (Time::RealtimeSinceStartup() - _lastSwipeTime < MIN_SWIPE_DURATION) {
        ClearSwipes();
        return;
    }

    const float hx = Input::GetAxisRaw("HorizontalSwipe");
    const float vy = Input::GetAxisRaw("Vertical");

    if (std::fabs(hx) > 0.5f) {
        if (_lastHorizSwipe == 0.0f || !SameSign(_lastHorizSwipe, hx)) {
            const bool moved = TryMove(hx, 0.0f);
            _lastHorizSwipe = hx;
            if (moved) {
                _lastVertSwipe = 0.0f;
                return;
            }
        }
    } else {
        _lastHorizSwipe = 0.0f;
    }

    if (std::fabs(vy) > 0.5f) {
        if (!(_lastVertSwipe != 0.0f && SameSign(_lastVertSwipe, vy))) {
            TryMove(0.0f, vy);
            _lastVertSwipe = vy;
        }
        return;
    }
    _lastVertSwipe = 0.0f;
}

bool InputHelper::TryMove(float dx, float dy) {
    const float now = Time::RealtimeSinceStartup();
    _lastSwipeTime = now;
    if (_uiSelection == nullptr) return false;
    UiSelectable* current = _uiSelection->Current();
    if (current == nullptr || !current->IsActive() || !current->IsButton()) return false;

    auto active = [current](UiSelectable::Direction d) -> UiSelectable* {
        UiSelectable* n = current->Neighbour(d);
        return n != nullptr && n->IsActive() ? n : nullptr;
    };
    // The first that applies; a direction without an active neighbour moves nothing.
    UiSelectable* target = nullptr;
    if (dx > 0.0f) target = active(UiSelectable::Direction::Right);
    if (target == nullptr && dx < 0.0f) target = active(UiSelectable::Direction::Left);
    if (target == nullptr && dy > 0.0f) target = active(UiSelectable::Direction::Up);
    if (target == nullptr && dy < 0.0f) target = active(UiSelectable::Direction::Down);
    if (target == nullptr) return false;
    _uiSelection->Select(target);
    _lastButtonChangeTime = now;
    return true;
}

void InputHelper::Reset() {
    _isUsingGamepad = false;
    _refreshGamepadButtons = false;
    _usingAppleTvRemote = false;
    _hadMovedLeft = _hadMovedRight = _hadMovedUp = _hadMovedDown = false;
    _movedLeft = _movedRight = _movedUp = _movedDown = false;
    _pressedAnyButton = false;
    _pressedY = false;
    _lastSwipeFrame = -1;
    _lastHorizSwipe = 0.0f;
    _lastVertSwipe = 0.0f;
    _lastSwipeTime = 0.0f;
    _lastButtonChangeTime = 0.0f;
    _lastLeftMouseFrame = -1;
    _uiSelection = nullptr;
    OnUsingGamepadChanged.Clear();
}

Vector3 InputHelper::DeviceAcceleration() { return Vector3::Zero(); }

InputHelper::InputHelper() : LowPassValue(DeviceAcceleration()) { _instance = this; }

InputHelper::~InputHelper() {
    if (_instance == this) _instance = nullptr;
}

Vector3 InputHelper::LowPassFilterAccelerometer() {
    LowPassValue = Vector3::Lerp(LowPassValue, DeviceAcceleration(), LowPassFilterFactor);
    return LowPassValue;
}

}  // namespace qv
