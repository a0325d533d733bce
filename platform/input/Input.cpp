/*
 * Forwards each static query to the input system that is current at the moment of the call.
 * Current() picks the installed system or, when there is none, one shared idle system, so callers
 * need no null check. The pointer is not owned: whoever installs a system must replace it or set
 * nullptr before destroying it.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace qv {

namespace {

InputSystem* g_current = nullptr;

// Built on first use, so a run that installs its system before any read never constructs it.
InputSystem& Idle() {
    static InputSystem idle;
    return idle;
}

}  // namespace

void Input::SetCurrent(InputSystem* system) { g_current = system; }
InputSystem& Input::Current() { return g_current != nullptr ? *g_current : Idle(); }

float Input::GetAxis(std::string_view name) { return Current().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return Current().GetAxisRaw(name); }
bool Input::GetButton(std::string_view name) { return Current().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Current().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Current().GetButtonUp(name); }

bool Input::GetKey(std::string_view name) { return Current().GetKey(name); }
bool Input::GetKeyDown(std::string_view name) { return Current().GetKeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return Current().GetKeyUp(name); }

bool Input::GetMouseButton(int button) { return Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
Vector2 Input::MousePosition() { return Current().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return Current().MouseScrollDelta(); }

int Input::TouchCount() { return Current().TouchCount(); }
Touch Input::GetTouch(int index) { return Current().GetTouch(index); }

std::vector<std::string> Input::JoystickNames() { return Current().JoystickNames(); }
bool Input::AnyJoystick() { return Current().AnyJoystick(); }

const PinchState& Input::Pinch() { return Current().Pinch(); }
// Reaches only the system current now. SetCurrent carries no recognizers over, so adding and
// removing must happen under the same system.
void Input::AddPinchRecognizer(PinchRecognizer* recognizer) { Current().AddPinchRecognizer(recognizer); }
void Input::RemovePinchRecognizer(PinchRecognizer* recognizer) { Current().RemovePinchRecognizer(recognizer); }

}  // namespace qv
