/*
 * Converts SDL events into the engine's own input records and passes them to an InputSystem.
 * Handle deals first with what touches lasting state, namely controllers coming and going, the
 * window size and the switch from mouse to fingers; the rest goes through Translate, which works
 * from its arguments alone. Keys, buttons and axes get their names from the helper tables at the
 * top, and an input with no name there is dropped. Positions depend on the screen size held by the
 * InputSystem, so that size has to be set before mouse or touch events arrive.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"

namespace qv {

namespace {

// Returns an empty name for a key the engine doesn't know, which makes Translate drop the event.
std::string KeyName(SDL_Keycode code) {
    if (code == SDLK_SPACE) return "space";
    // Printable keycodes equal their ASCII character, so 'a' gives "a" and a character missing
    // from the key list gives an empty name. The upper bound leaves out 127, which is SDLK_DELETE
    // and is handled in the switch.
    if (code > 32 && code < 127) return KeyNames::CanonicalKey(std::string(1, static_cast<char>(code)));
    // The twelve codes are consecutive: SDLK_F5 lies 4 above SDLK_F1, giving "f5".
    if (code >= SDLK_F1 && code <= SDLK_F12) return "f" + std::to_string(code - SDLK_F1 + 1);
    // SDL numbers the keypad digits 1 to 9 in a row with 0 after 9, so keypad 0 can't use this
    // offset and has its own case below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return "keypad " + std::to_string(code - SDLK_KP_1 + 1);
    switch (code) {
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_RETURN: return "return";
    case SDLK_ESCAPE: return "escape";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_RALT: return "right alt";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_INSERT: return "insert";
    case SDLK_DELETE: return "delete";
    case SDLK_KP_ENTER: return "keypad enter";
    case SDLK_KP_0: return "keypad 0";
    case SDLK_KP_PLUS: return "keypad +";
    case SDLK_KP_MINUS: return "keypad -";
    case SDLK_KP_MULTIPLY: return "keypad *";
    case SDLK_KP_DIVIDE: return "keypad /";
    case SDLK_KP_PERIOD: return "keypad .";
    default: return "";
    }
}

// The names must match KeyNames::AllPadButtons. Buttons beyond those, such as paddles, give null
// and are ignored.
const char* PadButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "a";
    case SDL_CONTROLLER_BUTTON_B: return "b";
    case SDL_CONTROLLER_BUTTON_X: return "x";
    case SDL_CONTROLLER_BUTTON_Y: return "y";
    case SDL_CONTROLLER_BUTTON_BACK: return "back";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "guide";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftstick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightstick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftshoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightshoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpup";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpdown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpleft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpright";
    default: return nullptr;
    }
}

const char* PadAxisName(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "leftx";
    case SDL_CONTROLLER_AXIS_LEFTY: return "lefty";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "rightx";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "righty";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "lefttrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "righttrigger";
    default: return nullptr;
    }
}

// The order differs from SDL, which numbers middle 2 and right 3; the extra side buttons give -1.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// SDL counts y down from the top edge; the engine counts it up from the bottom edge.
float FlipY(int y, int height) { return static_cast<float>(height - y); }

}  // namespace

// Holds one open reference per controller, keyed by SDL's instance id. System is not owned and
// must outlive the SdlInput.
struct SdlInput::Impl {
    InputSystem* System = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> Controllers;
};

SdlInput::SdlInput(InputSystem& system) : _impl(std::make_unique<Impl>()) {
    _impl->System = &system;
    system.SetMouseActsAsFinger(!HasTouchScreen());
}

SdlInput::~SdlInput() {
    // SDL's controller subsystem must still be running here, as the handles belong to it.
    for (auto& [id, controller] : _impl->Controllers) SDL_GameControllerClose(controller);
}

bool SdlInput::Translate(const SDL_Event& event, int width, int height, InputEvent& out) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats key-down events while a key is held; only the first counts as a press.
        if (event.key.repeat != 0) return false;
        std::string name = KeyName(event.key.keysym.sym);
        if (name.empty()) return false;
        out = InputEvent::Key(event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                              std::move(name));
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButton(event.button.button);
        if (button < 0) return false;
        out = InputEvent::Mouse(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                                  : InputEventType::MouseButtonUp,
                                button, static_cast<float>(event.button.x), FlipY(event.button.y, height));
        return true;
    }
    case SDL_MOUSEMOTION:
        out = InputEvent::Mouse(InputEventType::MouseMove, 0, static_cast<float>(event.motion.x),
                                FlipY(event.motion.y, height));
        return true;
    case SDL_MOUSEWHEEL: {
        // With flipped ("natural") scrolling SDL reports the amounts negated, so they are turned
        // back.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out = InputEvent::Wheel(event.wheel.preciseX * flip, event.wheel.preciseY * flip);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // In an 800 by 600 window a finger at (0.25, 0.25) lands at (200, 450).
        const InputEventType type = event.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                                    : event.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                                 : InputEventType::TouchMove;
        // Finger positions are fractions of the window, y down.
        out = InputEvent::Touch(type, static_cast<std::int64_t>(event.tfinger.fingerId),
                                event.tfinger.x * static_cast<float>(width),
                                (1.0f - event.tfinger.y) * static_cast<float>(height));
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = PadButtonName(event.cbutton.button);
        if (name == nullptr) return false;
        out = InputEvent::Controller(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::ControllerButtonDown
                                                                            : InputEventType::ControllerButtonUp,
                                     event.cbutton.which, name);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const char* name = PadAxisName(event.caxis.axis);
        if (name == nullptr) return false;
        // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and
        // is clamped. Triggers report 0 to 32767 and end up in [0, 1].
        float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // SDL's stick y grows downwards; the game's "up" is positive.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
            value = -value;
        }
        out = InputEvent::Controller(InputEventType::ControllerAxis, event.caxis.which, name, value);
        return true;
    }
    default:
        return false;
    }
}

bool SdlInput::Handle(const SDL_Event& event) {
    InputSystem& system = *_impl->System;
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, "which" is a device index that may change as devices come and go;
        // the instance id read below stays with the controller until it is unplugged and is what
        // later events carry.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) return false;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (_impl->Controllers.contains(id)) {
            // Opening again only added a reference.
            SDL_GameControllerClose(controller);
            return false;
        }
        _impl->Controllers[id] = controller;
        const char* name = SDL_GameControllerName(controller);
        system.HandleEvent(InputEvent::Controller(InputEventType::ControllerAdded, id,
                                                  name != nullptr ? name : "Game controller"));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        // Here "which" is already the instance id. A controller that was never opened isn't in the
        // map and is skipped.
        auto it = _impl->Controllers.find(event.cdevice.which);
        if (it == _impl->Controllers.end()) return false;
        SDL_GameControllerClose(it->second);
        _impl->Controllers.erase(it);
        system.HandleEvent(InputEvent::Controller(InputEventType::ControllerRemoved, event.cdevice.which, ""));
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Keeps later y flips and touch scaling in step with the window; the density is passed
            // back unchanged. The result is still false, since a resize is no input event.
            system.SetScreen(event.window.data1, event.window.data2, system.ScreenDpi());
        }
        return false;
    case SDL_FINGERDOWN:
        // A touch screen showed itself: from now on touches are fingers, and the mouse SDL makes
        // of them must not count as another one.
        system.SetMouseActsAsFinger(false);
        break;
    default:
        break;
    }
    InputEvent translated;
    if (!Translate(event, system.ScreenWidth(), system.ScreenHeight(), translated)) return false;
    system.HandleEvent(translated);
    return true;
}

float SdlInput::DisplayDpi(int displayIndex) {
    float diagonal = 0.0f;
    // A failed query and a non-positive answer both become 0, the value for an unknown density.
    if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) != 0) return 0.0f;
    return diagonal > 0.0f ? diagonal : 0.0f;
}

// SDL may not list a touch device until it is first used, so a false here isn't final; Handle
// corrects the setting when a finger comes down.
bool SdlInput::HasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

}  // namespace qv
