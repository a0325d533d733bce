/*
 * Collects input events into per-frame state and answers queries about keys, buttons, axes,
 * touches and pinches. Each frame starts with BeginFrame, which clears what lasts one frame;
 * HandleEvent then applies the events, and Update smooths the button axes and reports the pinch.
 * Queries come after that, and named ones go through the bindings, with virtual inputs looked up
 * first. "Held" sets persist across frames, while "down" and "up" sets record only changes since
 * BeginFrame. Events passed in before BeginFrame would lose their down and up marks.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace qv {

namespace {

// Lands exactly on the target when it is within reach: from 0.95 towards 1 with a step of 0.1 the
// result is 1, not 1.05.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The larger magnitude wins; on a tie the first stays, so a later 0 never hides a value.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool ValidMouseButton(int button) { return button >= 0 && button < KeyNames::MOUSE_BUTTONS; }

}  // namespace

InputSystem::InputSystem() : InputSystem(InputBindings::Defaults()) {}

// Goes through SetBindings so that _smoothed has its slots before the first Update.
InputSystem::InputSystem(InputBindings bindings) { SetBindings(std::move(bindings)); }

// The recognisers are not owned here and may outlive the system, so their back pointers are
// cleared.
InputSystem::~InputSystem() {
    for (PinchRecognizer* r : _recognizers) r->_system = nullptr;
}

// _smoothed runs parallel to the binding entries by index, so it must be resized with them. All
// smoothed axes restart at 0, and unknown names may be reported once more.
void InputSystem::SetBindings(InputBindings bindings) {
    _bindings = std::move(bindings);
    _smoothed.assign(_bindings.Entries().size(), 0.0f);
    _reportedUnknown.clear();
}

// A dpi that is zero, negative, NaN or infinite is stored as 0.
void InputSystem::SetScreen(int width, int height, float dpi) {
    _screenWidth = width;
    _screenHeight = height;
    _screenDpi = dpi > 0.0f && std::isfinite(dpi) ? dpi : 0.0f;
}

// Call once per frame, before that frame's events. Held keys, buttons and axes survive; changes,
// deltas and finished touches do not.
void InputSystem::BeginFrame(float deltaTime) {
    ++_frame;
    // A named button "went down" only when none of its controls was held before this frame, so a
    // second bound key pressed while the first is held is no new press.
    _buttonsHeldAtStart.clear();
    for (const InputBinding& b : _bindings.Entries()) {
        for (const InputControl& c : b.Positive) {
            if (ControlHeld(c)) _buttonsHeldAtStart.insert(b.Name);
        }
    }
    // A zero, negative or non-finite time becomes 0, so Update moves no smoothed axis by a bad
    // step.
    _deltaTime = deltaTime > 0.0f && std::isfinite(deltaTime) ? deltaTime : 0.0f;
    _keysDown.clear();
    _keysUp.clear();
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _mouseDelta = Vector2::Zero();
    _scrollDelta = Vector2::Zero();
    _padDown.clear();
    _padUp.clear();
    _virtualDown.clear();
    _virtualUp.clear();
    // Finished touches stay listed for the rest of the frame in which they ended, so queries can
    // still see the end. They go here, before the survivors are set to Stationary.
    std::erase_if(_touches, [](const TouchRecord& t) {
        return t.State.Phase == TouchPhase::Ended || t.State.Phase == TouchPhase::Canceled;
    });
    for (TouchRecord& t : _touches) {
        t.State.Phase = TouchPhase::Stationary;
        t.State.DeltaPosition = Vector2::Zero();
    }
    // Began lasts one frame. An ended pinch is wiped completely, so it is reported as ended for
    // one frame only.
    _pinch.Began = false;
    if (_pinch.Ended) _pinch = PinchState{};
}

// Applies one event at once. Repeats that change nothing, such as a second KeyDown for a held key,
// leave no new down or up mark. A press and release within one frame leave both marks although the
// key is no longer held.
void InputSystem::HandleEvent(const InputEvent& e) {
    const Vector2 position(e.X, e.Y);
    switch (e.Type) {
    case InputEventType::KeyDown: {
        const std::string key = KeyNames::CanonicalKey(e.Name);
        if (key.empty() || _keysHeld.contains(key)) return;
        _keysHeld.insert(key);
        _keysDown.insert(key);
        return;
    }
    case InputEventType::KeyUp: {
        const std::string key = KeyNames::CanonicalKey(e.Name);
        if (key.empty() || _keysHeld.erase(key) == 0) return;
        _keysUp.insert(key);
        return;
    }
    case InputEventType::MouseButtonDown:
        if (!ValidMouseButton(e.Button)) return;
        // Movement adds up over the frame: going from 100 to 103 and then to 110 gives 3 + 7 = 10.
        // The position is updated even when the press itself is a repeat.
        _mouseDelta = _mouseDelta + (position - _mousePosition);
        _mousePosition = position;
        if (_mouseHeld[e.Button]) return;
        _mouseHeld[e.Button] = true;
        _mouseDown[e.Button] = true;
        if (e.Button == 0 && _mouseActsAsFinger) TouchDown(MOUSE_FINGER, position);
        return;
    case InputEventType::MouseButtonUp:
        if (!ValidMouseButton(e.Button)) return;
        _mouseDelta = _mouseDelta + (position - _mousePosition);
        _mousePosition = position;
        if (!_mouseHeld[e.Button]) return;
        _mouseHeld[e.Button] = false;
        _mouseUp[e.Button] = true;
        // _mouseActsAsFinger is not asked here, so a touch begun by the mouse still ends if the
        // setting changes during the press. Without such a touch the call does nothing.
        if (e.Button == 0) TouchUp(MOUSE_FINGER, position);
        return;
    case InputEventType::MouseMove:
        _mouseDelta = _mouseDelta + (position - _mousePosition);
        _mousePosition = position;
        if (_mouseHeld[0]) TouchMove(MOUSE_FINGER, position);
        return;
    case InputEventType::MouseWheel:
        // For the wheel, X and Y are scroll amounts rather than a position.
        _scrollDelta = _scrollDelta + position;
        return;
    case InputEventType::TouchDown:
        TouchDown(e.Device, position);
        return;
    case InputEventType::TouchMove:
        TouchMove(e.Device, position);
        return;
    case InputEventType::TouchUp:
        TouchUp(e.Device, position);
        return;
    case InputEventType::ControllerAdded: {
        Controller& c = ControllerFor(e.Device);
        // An event without a name keeps the name the controller already has.
        if (!e.Name.empty()) c.Name = e.Name;
        return;
    }
    case InputEventType::ControllerRemoved: {
        auto it = std::find_if(_controllers.begin(), _controllers.end(),
                               [&](const Controller& c) { return c.Id == e.Device; });
        if (it == _controllers.end()) return;
        // Held buttons are released first, so unplugging a controller shows up as button releases.
        // The loop needs a copy because PadButton erases from the controller's own Held set.
        const std::set<std::string> held = it->Held;
        for (const std::string& button : held) PadButton(e.Device, button, false);
        _controllers.erase(std::find_if(_controllers.begin(), _controllers.end(),
                                        [&](const Controller& c) { return c.Id == e.Device; }));
        return;
    }
    case InputEventType::ControllerButtonDown:
    case InputEventType::ControllerButtonUp:
        if (!KeyNames::IsPadButton(e.Name)) return;
        PadButton(e.Device, e.Name, e.Type == InputEventType::ControllerButtonDown);
        return;
    case InputEventType::ControllerAxis:
        if (!KeyNames::IsPadAxis(e.Name)) return;
        // The clamp bounds what AnalogValue later rescales. An axis event from an id not seen
        // before adds that controller.
        ControllerFor(e.Device).Axes[e.Name] = std::clamp(e.Value, -1.0f, 1.0f);
        return;
    case InputEventType::VirtualAxis:
        // Zero removes the entry instead of storing it, so the name is again answered by the
        // bindings alone.
        if (e.Value == 0.0f) _virtualAxes.erase(e.Name);
        else _virtualAxes[e.Name] = e.Value;
        return;
    case InputEventType::VirtualButtonDown:
        // insert reports whether the name was new, so a repeated press gives no second down mark.
        if (_virtualHeld.insert(e.Name).second) _virtualDown.insert(e.Name);
        return;
    case InputEventType::VirtualButtonUp:
        if (_virtualHeld.erase(e.Name) > 0) _virtualUp.insert(e.Name);
        return;
    }
}

// Call once per frame after the events: every call advances the smoothing by the whole _deltaTime.
// Analog bindings are skipped because the axis queries compute them on demand.
void InputSystem::Update() {
    const std::vector<InputBinding>& entries = _bindings.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const InputBinding& b = entries[i];
        if (b.IsAnalog()) continue;
        float& value = _smoothed[i];
        const float target = RawButtonValue(b);
        // A target of 0 means nothing is held or both directions are; the value then falls back at
        // Gravity. With Gravity 3 and a frame of 0.1, 1 goes to 0.7, 0.4, 0.1 and then 0.
        if (target == 0.0f) {
            value = MoveTowards(value, 0.0f, b.Gravity * _deltaTime);
        } else {
            // A negative product means that value and target point opposite ways. From 0.6 towards
            // -1 with a step of 0.3, Snap gives -0.3 in this frame; without it the value would be
            // 0.3.
            if (b.Snap && value * target < 0.0f) value = 0.0f;
            value = MoveTowards(value, target, b.Sensitivity * _deltaTime);
        }
    }
    UpdatePinch();
}

// Several held keys on one side count once, and opposite sides cancel to 0.
float InputSystem::RawButtonValue(const InputBinding& b) const {
    bool positive = false;
    bool negative = false;
    for (const InputControl& c : b.Positive) positive = positive || ControlHeld(c);
    for (const InputControl& c : b.Negative) negative = negative || ControlHeld(c);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Mouse sources give this frame's accumulated movement, unsmoothed and not limited to [-1, 1].
// Sensitivity and Invert are already applied to the result.
float InputSystem::AnalogValue(const InputBinding& b) const {
    float v = 0.0f;
    switch (b.Axis.Type) {
    case InputAxisSource::Kind::None: return 0.0f;
    case InputAxisSource::Kind::MouseX: v = _mouseDelta.x; break;
    case InputAxisSource::Kind::MouseY: v = _mouseDelta.y; break;
    case InputAxisSource::Kind::MouseWheel: v = _scrollDelta.y; break;
    case InputAxisSource::Kind::PadAxis: v = GetPadAxis(b.Axis.PadAxis); break;
    }
    const float magnitude = std::fabs(v);
    // With Dead at 0.2, a stick at -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5, and -1 stays -1. Pad
    // values are clamped to [-1, 1], so a Dead of 1 always returns here, before the division by 1
    // - Dead.
    if (magnitude <= b.Dead) return 0.0f;
    if (b.Axis.Type == InputAxisSource::Kind::PadAxis) {
        // Rescaled so that the value starts from 0 at the edge of the dead zone instead of jumping.
        v = std::copysign((magnitude - b.Dead) / (1.0f - b.Dead), v);
    }
    v *= b.Sensitivity;
    return b.Invert ? -v : v;
}

// Logs an unknown name once, not on every query; SetBindings clears the memory of what was
// reported.
bool InputSystem::KnownName(std::string_view name) {
    if (_bindings.Has(name)) return true;
    if (_reportedUnknown.insert(std::string(name)).second) {
        Log::Error("Input: no input named \"" + std::string(name) + "\" in the bindings");
    }
    return false;
}

// Merges the virtual value and all bindings of this name by magnitude: a virtual 0.5 loses to a
// key axis at -1. A name with a virtual value needs no binding. Button axes show the value left by
// the last Update.
float InputSystem::GetAxis(std::string_view name) {
    float result = 0.0f;
    auto over = _virtualAxes.find(name);
    if (over != _virtualAxes.end()) result = over->second;
    else if (!KnownName(name)) return 0.0f;
    const std::vector<InputBinding>& entries = _bindings.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const InputBinding& b = entries[i];
        if (b.Name != name) continue;
        // AnalogValue has already applied Invert, so only the smoothed value is negated here.
        const float v = b.IsAnalog() ? AnalogValue(b) : (b.Invert ? -_smoothed[i] : _smoothed[i]);
        result = Stronger(result, v);
    }
    return result;
}

// Like GetAxis, but button bindings jump straight to -1, 0 or 1 and do not wait for Update. Analog
// bindings give the same value in both.
float InputSystem::GetAxisRaw(std::string_view name) {
    float result = 0.0f;
    auto over = _virtualAxes.find(name);
    if (over != _virtualAxes.end()) result = over->second;
    else if (!KnownName(name)) return 0.0f;
    for (const InputBinding& b : _bindings.Entries()) {
        if (b.Name != name) continue;
        float v = 0.0f;
        if (b.IsAnalog()) {
            v = AnalogValue(b);
        } else {
            v = RawButtonValue(b);
            if (b.Invert) v = -v;
        }
        result = Stronger(result, v);
    }
    return result;
}

bool InputSystem::GetButton(std::string_view name) {
    const bool virtualHeld = _virtualHeld.contains(name);
    // _virtualDown is asked too, so that a virtual button pressed and released within one frame is
    // not logged as unknown.
    if (!virtualHeld && !_virtualDown.contains(name) && !KnownName(name)) return false;
    if (virtualHeld) return true;
    for (const InputBinding& b : _bindings.Entries()) {
        if (b.Name != name) continue;
        for (const InputControl& c : b.Positive) {
            if (ControlHeld(c)) return true;
        }
    }
    return false;
}

// The order matters: a fresh virtual press wins, while a virtual button held from before or
// released in this frame hides presses of the bound controls.
bool InputSystem::GetButtonDown(std::string_view name) {
    if (_virtualDown.contains(name)) return true;
    if (_virtualHeld.contains(name) || _virtualUp.contains(name)) return false;
    if (!KnownName(name)) return false;
    // The snapshot from BeginFrame covers all bindings of this name. If A and B share it and A was
    // held at the start, pressing B gives no new press, even if A was let go in between.
    if (_buttonsHeldAtStart.contains(name)) return false;
    for (const InputBinding& b : _bindings.Entries()) {
        if (b.Name != name) continue;
        for (const InputControl& c : b.Positive) {
            if (ControlWentDown(c)) return true;
        }
    }
    return false;
}

// Mirrors GetButtonDown: virtual changes are answered first, and the bound controls count only if
// the virtual button was not involved.
bool InputSystem::GetButtonUp(std::string_view name) {
    if (_virtualUp.contains(name)) return true;
    if (_virtualHeld.contains(name) || _virtualDown.contains(name)) return false;
    if (!KnownName(name)) return false;
    bool released = false;
    for (const InputBinding& b : _bindings.Entries()) {
        if (b.Name != name) continue;
        for (const InputControl& c : b.Positive) released = released || ControlWentUp(c);
    }
    // Letting go of one of two held keys is no release of the named button.
    return released && !GetButton(name);
}

// The name is compared as stored, without conversion, so a key in a binding must already be in the
// canonical form that HandleEvent puts in the set.
bool InputSystem::ControlHeld(const InputControl& c) const {
    switch (c.Type) {
    case InputControl::Kind::Key: return _keysHeld.contains(c.Name);
    case InputControl::Kind::MouseButton: return GetMouseButton(c.Index);
    case InputControl::Kind::PadButton: return GetPadButton(c.Name);
    }
    return false;
}

bool InputSystem::ControlWentDown(const InputControl& c) const {
    switch (c.Type) {
    case InputControl::Kind::Key: return _keysDown.contains(c.Name);
    case InputControl::Kind::MouseButton: return GetMouseButtonDown(c.Index);
    case InputControl::Kind::PadButton: return _padDown.contains(c.Name);
    }
    return false;
}

bool InputSystem::ControlWentUp(const InputControl& c) const {
    switch (c.Type) {
    case InputControl::Kind::Key: return _keysUp.contains(c.Name);
    case InputControl::Kind::MouseButton: return GetMouseButtonUp(c.Index);
    case InputControl::Kind::PadButton: return _padUp.contains(c.Name);
    }
    return false;
}

// The name is converted the same way as in HandleEvent. One that converts to an empty string is
// never found, because HandleEvent stores no empty key.
bool InputSystem::GetKey(std::string_view name) const { return _keysHeld.contains(KeyNames::CanonicalKey(name)); }
bool InputSystem::GetKeyDown(std::string_view name) const { return _keysDown.contains(KeyNames::CanonicalKey(name)); }
bool InputSystem::GetKeyUp(std::string_view name) const { return _keysUp.contains(KeyNames::CanonicalKey(name)); }

// The range test must come first, since the number is used directly as an array index.
bool InputSystem::GetMouseButton(int button) const { return ValidMouseButton(button) && _mouseHeld[button]; }
bool InputSystem::GetMouseButtonDown(int button) const { return ValidMouseButton(button) && _mouseDown[button]; }
bool InputSystem::GetMouseButtonUp(int button) const { return ValidMouseButton(button) && _mouseUp[button]; }

// An index out of range gives a default Touch. The index is only a place in the list and shifts
// when finished touches are dropped; FingerId stays with its touch.
Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return _touches[static_cast<size_t>(index)].State;
}

std::vector<std::string> InputSystem::JoystickNames() const {
    std::vector<std::string> names;
    for (const Controller& c : _controllers) names.push_back(c.Name);
    return names;
}

// True if any connected controller holds the button.
bool InputSystem::GetPadButton(std::string_view name) const {
    for (const Controller& c : _controllers) {
        if (c.Held.contains(std::string(name))) return true;
    }
    return false;
}

// The strongest deflection among all controllers wins, so an idle pad does not mask one in use.
float InputSystem::GetPadAxis(std::string_view name) const {
    float result = 0.0f;
    for (const Controller& c : _controllers) {
        auto it = c.Axes.find(std::string(name));
        if (it != c.Axes.end()) result = Stronger(result, it->second);
    }
    return result;
}

// Skips finished touches, so a key reused within the same frame starts a new record while the
// ended one stays visible.
InputSystem::TouchRecord* InputSystem::FindTouch(std::int64_t key) {
    for (TouchRecord& t : _touches) {
        if (t.Key == key && t.State.Phase != TouchPhase::Ended && t.State.Phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
}

// A second down for a live touch counts as a move, which keeps one live record per key.
void InputSystem::TouchDown(std::int64_t key, Vector2 position) {
    if (FindTouch(key) != nullptr) {
        TouchMove(key, position);
        return;
    }
    // Takes the lowest free id: with 0 and 2 in use the new touch gets 1. Touches that ended this
    // frame still occupy theirs.
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(), [&](const TouchRecord& t) { return t.State.FingerId == id; })) {
        ++id;
    }
    TouchRecord record;
    record.Key = key;
    record.State.FingerId = id;
    record.State.Position = position;
    record.State.Phase = TouchPhase::Began;
    _touches.push_back(record);
}

void InputSystem::TouchMove(std::int64_t key, Vector2 position) {
    TouchRecord* t = FindTouch(key);
    if (t == nullptr) return;
    t->State.DeltaPosition = t->State.DeltaPosition + (position - t->State.Position);
    t->State.Position = position;
    // Began is left alone, so a new touch that moves in its first frame is still seen as new.
    if (t->State.Phase == TouchPhase::Stationary) t->State.Phase = TouchPhase::Moved;
}

// The last stretch of movement is added before the phase changes. A touch that begins and ends
// within one frame is seen only as Ended.
void InputSystem::TouchUp(std::int64_t key, Vector2 position) {
    TouchRecord* t = FindTouch(key);
    if (t == nullptr) return;
    t->State.DeltaPosition = t->State.DeltaPosition + (position - t->State.Position);
    t->State.Position = position;
    t->State.Phase = TouchPhase::Ended;
}

// Finds the controller or adds it under a placeholder name, so events may arrive before
// ControllerAdded. Use the reference at once; adding or removing controllers may invalidate it.
InputSystem::Controller& InputSystem::ControllerFor(std::int64_t id) {
    for (Controller& c : _controllers) {
        if (c.Id == id) return c;
    }
    Controller c;
    c.Id = id;
    c.Name = "Game controller";
    _controllers.push_back(std::move(c));
    return _controllers.back();
}

// Held is kept per controller, but the down and up marks are shared by name. If two pads hold the
// same button and one lets go, _padUp gets the name although GetPadButton stays true; GetButtonUp
// allows for this by also asking GetButton.
void InputSystem::PadButton(std::int64_t id, const std::string& name, bool down) {
    Controller& c = ControllerFor(id);
    if (down) {
        if (c.Held.insert(name).second) _padDown.insert(name);
    } else {
        if (c.Held.erase(name) > 0) _padUp.insert(name);
    }
}

// Uses the first two live touches in list order and ignores further fingers. The phases follow
// from comparing this frame with _pinch.Active from the last call.
void InputSystem::UpdatePinch() {
    const TouchRecord* first = nullptr;
    const TouchRecord* second = nullptr;
    for (const TouchRecord& t : _touches) {
        if (t.State.Phase == TouchPhase::Ended || t.State.Phase == TouchPhase::Canceled) continue;
        if (first == nullptr) first = &t;
        else if (second == nullptr) second = &t;
    }
    bool active = false;
    float distance = 0.0f;
    Vector2 center;
    if (second != nullptr) {
        active = true;
        distance = Vector2::Distance(first->State.Position, second->State.Position);
        center = (first->State.Position + second->State.Position) * 0.5f;
    } else if (_mouseHeld[1] && _touches.empty()) {
        // The right mouse button stands in for two fingers at a fixed distance, so only the centre
        // moves. Any listed touch, even one that ended this frame, rules this out.
        active = true;
        distance = DESKTOP_PINCH_DISTANCE;
        center = _mousePosition;
    }

    if (active) {
        _pinch.Began = !_pinch.Active;
        // Kept for the whole pinch, so later distances can be compared with it.
        if (_pinch.Began) _pinch.StartDistance = distance;
        _pinch.Active = true;
        _pinch.Ended = false;
        _pinch.Distance = distance;
        _pinch.Center = center;
    } else if (_pinch.Active) {
        _pinch.Active = false;
        _pinch.Began = false;
        _pinch.Ended = true;
    }

    // The frame in which the pinch ends is still reported, so that recognisers learn of it.
    if (!_pinch.Active && !_pinch.Ended) return;
    // A handler may remove recognisers (itself included) while the pinch is reported.
    const std::vector<PinchRecognizer*> recognizers = _recognizers;
    for (PinchRecognizer* r : recognizers) {
        // Each one is looked up again in the live list, since an earlier handler may have removed
        // it. Those added meanwhile wait for the next Update.
        if (std::find(_recognizers.begin(), _recognizers.end(), r) != _recognizers.end()) r->Feed(_pinch);
    }
}

// A recogniser belongs to one system at a time, so it leaves its old one first. Adding it twice
// does not make it report twice.
void InputSystem::AddPinchRecognizer(PinchRecognizer* recognizer) {
    if (recognizer == nullptr) return;
    if (recognizer->_system != nullptr && recognizer->_system != this) recognizer->_system->RemovePinchRecognizer(recognizer);
    if (std::find(_recognizers.begin(), _recognizers.end(), recognizer) == _recognizers.end()) {
        _recognizers.push_back(recognizer);
    }
    recognizer->_system = this;
}

// Null or a recogniser that was never added changes nothing. The back pointer is cleared only if
// it points here, so another system's link survives.
void InputSystem::RemovePinchRecognizer(PinchRecognizer* recognizer) {
    std::erase(_recognizers, recognizer);
    if (recognizer != nullptr && recognizer->_system == this) recognizer->_system = nullptr;
}

}  // namespace qv
