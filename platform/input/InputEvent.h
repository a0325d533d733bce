#pragma once

#include <cstdint>
#include <string>

namespace qv {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    TouchDown,
    TouchMove,
    TouchUp,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
    // Named virtual inputs set directly (scripted runs): bypass the bindings.
    VirtualAxis,
    VirtualButtonDown,
    VirtualButtonUp,
};

// One thing that happened on an input device, in the engine's own terms: positions are pixels with
// y up from the bottom-left corner, keys and controller parts are canonical names (see KeyNames).
// The SDL adapter and the script player produce these; the input system consumes them.
struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    // Key name, controller button or axis name, virtual input name, or controller name when added.
    std::string Name;
    int Button = 0;             // mouse button: 0 left, 1 right, 2 middle
    float X = 0.0f;             // pointer position; wheel: horizontal scroll
    float Y = 0.0f;             // pointer position; wheel: vertical scroll (up positive)
    float Value = 0.0f;         // controller axis in [-1, 1] (stick y up positive, triggers 0..1); virtual axis
    std::int64_t Device = 0;    // controller instance or touch finger, as the source numbers them

    static InputEvent Key(InputEventType type, std::string name) {
        InputEvent e;
        e.Type = type;
        e.Name = std::move(name);
        return e;
    }
    static InputEvent Mouse(InputEventType type, int button, float x, float y) {
        InputEvent e;
        e.Type = type;
        e.Button = button;
        e.X = x;
        e.Y = y;
        return e;
    }
    static InputEvent Wheel(float dx, float dy) {
        InputEvent e;
        e.Type = InputEventType::MouseWheel;
        e.X = dx;
        e.Y = dy;
        return e;
    }
    static InputEvent Touch(InputEventType type, std::int64_t finger, float x, float y) {
        InputEvent e;
        e.Type = type;
        e.Device = finger;
        e.X = x;
        e.Y = y;
        return e;
    }
    static InputEvent Controller(InputEventType type, std::int64_t id, std::string name, float value = 0.0f) {
        InputEvent e;
        e.Type = type;
        e.Device = id;
        e.Name = std::move(name);
        e.Value = value;
        return e;
    }
    static InputEvent Virtual(InputEventType type, std::string name, float value = 0.0f) {
        InputEvent e;
        e.Type = type;
        e.Name = std::move(name);
        e.Value = value;
        return e;
    }
};

}  // namespace qv
