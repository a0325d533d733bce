#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace qv {

// The state of every input device, fed by events, and the named axes and buttons read from it.
// Pure code over our own event records, so tests drive it without any device. Each frame:
//   BeginFrame(dt); HandleEvent(e) for every event of the frame; Update(); then the game reads.
// "Went down / went up this frame" means an event of that kind arrived since BeginFrame; a named
// button goes down when one of its controls is pressed while none was held, and up when the last
// one is let go.
class InputSystem {
public:
    InputSystem();
    explicit InputSystem(InputBindings bindings);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void SetBindings(InputBindings bindings);
    const InputBindings& Bindings() const { return _bindings; }

    // Screen size in pixels and density in dots per inch (0 when unknown).
    void SetScreen(int width, int height, float dpi);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    float ScreenDpi() const { return _screenDpi; }

    // Without a touch screen the left mouse button acts as one finger (on by default).
    void SetMouseActsAsFinger(bool on) { _mouseActsAsFinger = on; }
    bool MouseActsAsFinger() const { return _mouseActsAsFinger; }

    void BeginFrame(float deltaTime);
    void HandleEvent(const InputEvent& event);
    // Moves the smoothed axes by this frame's time and reports pinches to the recognisers.
    void Update();
    // Frames begun so far.
    long Frame() const { return _frame; }

    // Named inputs. An unknown name reads 0 / false and is logged once.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);

    // Keys by name ("left", "space", ...). An unknown key name reads false.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 MouseDelta() const { return _mouseDelta; }
    Vector2 MouseScrollDelta() const { return _scrollDelta; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Index in [0, TouchCount()); out of range gives a default touch.
    Touch GetTouch(int index) const;

    // Names of the connected game controllers, in the order they were connected.
    std::vector<std::string> JoystickNames() const;
    bool AnyJoystick() const { return !_controllers.empty(); }
    // Any controller's button or axis by part name ("a", "leftx").
    bool GetPadButton(std::string_view name) const;
    float GetPadAxis(std::string_view name) const;

    const PinchState& Pinch() const { return _pinch; }
    void AddPinchRecognizer(PinchRecognizer* recognizer);
    void RemovePinchRecognizer(PinchRecognizer* recognizer);

    // Finger distance of the desktop stand-in pinch (right-button drag), in pixels.
    static constexpr float DESKTOP_PINCH_DISTANCE = 100.0f;

private:
    struct Controller {
        std::int64_t Id = 0;
        std::string Name;
        std::set<std::string> Held;
        std::map<std::string, float> Axes;
    };
    struct TouchRecord {
        std::int64_t Key = 0;
        Touch State;
    };
    // Reserved touch key of the mouse acting as a finger; real fingers come from the event's device.
    static constexpr std::int64_t MOUSE_FINGER = INT64_MIN;

    bool ControlHeld(const InputControl& control) const;
    bool ControlWentDown(const InputControl& control) const;
    bool ControlWentUp(const InputControl& control) const;
    float AnalogValue(const InputBinding& binding) const;
    float RawButtonValue(const InputBinding& binding) const;
    bool KnownName(std::string_view name);

    void TouchDown(std::int64_t key, Vector2 position);
    void TouchMove(std::int64_t key, Vector2 position);
    void TouchUp(std::int64_t key, Vector2 position);
    TouchRecord* FindTouch(std::int64_t key);
    Controller& ControllerFor(std::int64_t id);
    void PadButton(std::int64_t id, const std::string& name, bool down);
    void UpdatePinch();

    InputBindings _bindings;
    std::vector<float> _smoothed;   // one per binding entry, button entries only

    int _screenWidth = 0;
    int _screenHeight = 0;
    float _screenDpi = 0.0f;
    bool _mouseActsAsFinger = true;
    float _deltaTime = 0.0f;
    long _frame = 0;

    std::set<std::string, std::less<>> _keysHeld, _keysDown, _keysUp;
    std::array<bool, 3> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    Vector2 _mousePosition, _mouseDelta, _scrollDelta;
    std::vector<TouchRecord> _touches;
    std::vector<Controller> _controllers;
    std::set<std::string, std::less<>> _padDown, _padUp;
    std::map<std::string, float, std::less<>> _virtualAxes;
    std::set<std::string, std::less<>> _virtualHeld, _virtualDown, _virtualUp;
    std::set<std::string, std::less<>> _buttonsHeldAtStart;
    std::set<std::string, std::less<>> _reportedUnknown;

    PinchState _pinch;
    std::vector<PinchRecognizer*> _recognizers;
};

}  // namespace qv
