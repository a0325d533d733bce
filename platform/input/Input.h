#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PinchRecognizer.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace qv {

class InputSystem;

// What the game reads: static queries over the current input system (installed by the app, or by a
// test). Before one is installed, every read sees an idle system with the default bindings.
class Input {
public:
    // Not owned; nullptr goes back to the idle system.
    static void SetCurrent(InputSystem* system);
    static InputSystem& Current();

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, y up from the bottom-left.
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    static Touch GetTouch(int index);

    static std::vector<std::string> JoystickNames();
    static bool AnyJoystick();

    static const PinchState& Pinch();
    static void AddPinchRecognizer(PinchRecognizer* recognizer);
    static void RemovePinchRecognizer(PinchRecognizer* recognizer);
};

}  // namespace qv
