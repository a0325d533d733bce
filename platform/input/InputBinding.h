#pragma once

#include <string>
#include <vector>

namespace qv {

// A physical key or button that drives a named input.
struct InputControl {
    enum class Kind { Key, MouseButton, PadButton };
    Kind Type = Kind::Key;
    std::string Name;   // key or controller button name
    int Index = 0;      // mouse button number

    bool operator==(const InputControl&) const = default;
};

// An analog source that drives a named input.
struct InputAxisSource {
    enum class Kind { None, MouseX, MouseY, MouseWheel, PadAxis };
    Kind Type = Kind::None;
    std::string PadAxis;  // controller axis name for Kind::PadAxis

    bool operator==(const InputAxisSource&) const = default;
};

// One entry of the bindings: a named virtual axis and button, driven either by keys and buttons
// (positive and negative lists) or by one analog source. Several entries may share a name; the
// name's value is then the one of largest magnitude, and its button is held when any entry's is.
struct InputBinding {
    std::string Name;
    std::vector<InputControl> Positive;
    std::vector<InputControl> Negative;
    InputAxisSource Axis;
    // Units per second towards 0 when no button is held (button entries).
    float Gravity = 3.0f;
    // Units per second towards the target (button entries); a scale factor (analog entries).
    float Sensitivity = 3.0f;
    // Analog values of this magnitude or less read 0; larger ones are rescaled to start from 0.
    float Dead = 0.001f;
    // Pressing the opposite direction jumps to 0 first instead of gliding through it.
    bool Snap = false;
    bool Invert = false;

    bool IsAnalog() const { return Axis.Type != InputAxisSource::Kind::None; }
    bool operator==(const InputBinding&) const = default;
};

}  // namespace qv
