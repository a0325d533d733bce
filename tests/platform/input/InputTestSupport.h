#pragma once

#include <string>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"

namespace qv::test {

// A binding table from JSON text, failing loudly when the text itself is wrong.
inline InputBindings BindingsFrom(const std::string& json) { return InputBindings::Parse(json, "test.json"); }

inline void PressKey(InputSystem& input, const std::string& key) {
    input.HandleEvent(InputEvent::Key(InputEventType::KeyDown, key));
}
inline void ReleaseKey(InputSystem& input, const std::string& key) {
    input.HandleEvent(InputEvent::Key(InputEventType::KeyUp, key));
}

}  // namespace qv::test
