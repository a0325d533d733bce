#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBinding.h"

namespace qv {

// The table of named inputs ("Horiz", "PadA", ...) read from a JSON file:
//
//   { "inputs": [
//       { "name": "Horiz", "positive": ["right", "d"], "negative": ["left", "a"],
//         "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true },
//       { "name": "Horiz", "axis": "pad leftx", "dead": 0.19 } ] }
//
// Controls are key names ("left", "space"), "mouse 0".."mouse 2" and "pad <button>"; analog axes are
// "mouse x", "mouse y", "mouse wheel" and "pad <axis>". Analog entries default to sensitivity 1.
class InputBindings {
public:
    InputBindings() = default;
    explicit InputBindings(std::vector<InputBinding> entries) : _entries(std::move(entries)) {}

    // Bad entries are logged with the source and the entry and skipped. Text that is no JSON object
    // with an "inputs" list gives the built-in defaults and one error line.
    static InputBindings Parse(std::string_view jsonText, std::string_view source);
    // A missing or unreadable file gives the built-in defaults and one error line.
    static InputBindings Load(const std::string& path);
    // What the game ships with in assets/input.json, for runs without it.
    static InputBindings Defaults();

    // Parses one control ("left", "mouse 1", "pad a"); false when unknown.
    static bool ParseControl(std::string_view text, InputControl& control);
    static bool ParseAxisSource(std::string_view text, InputAxisSource& source);

    const std::vector<InputBinding>& Entries() const { return _entries; }
    bool Has(std::string_view name) const;
    void Add(InputBinding binding) { _entries.push_back(std::move(binding)); }

private:
    std::vector<InputBinding> _entries;
};

}  // namespace qv
