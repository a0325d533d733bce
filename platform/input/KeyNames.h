#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The names by which bindings, scripts and the game refer to keys and controller parts. Names are
// lower case ("left", "a", "space", "return", "left shift"); a few aliases ("enter", "esc") are
// accepted and turned into their canonical name.
class KeyNames {
public:
    // The canonical key name, or "" when the name is no key.
    static std::string CanonicalKey(std::string_view name);
    static bool IsKey(std::string_view name) { return !CanonicalKey(name).empty(); }
    static const std::vector<std::string>& AllKeys();

    // Controller buttons: "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    // "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
    static bool IsPadButton(std::string_view name);
    static const std::vector<std::string>& AllPadButtons();
    // Controller axes: "leftx", "lefty", "rightx", "righty" in [-1, 1] with y up positive,
    // "lefttrigger", "righttrigger" in [0, 1].
    static bool IsPadAxis(std::string_view name);
    static const std::vector<std::string>& AllPadAxes();

    // Mouse buttons by number: 0 left, 1 right, 2 middle.
    static constexpr int MOUSE_BUTTONS = 3;
};

}  // namespace qv
