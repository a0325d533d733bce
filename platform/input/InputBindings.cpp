/*
 * Builds the table of named inputs from JSON text. Load reads a file and passes its text to Parse,
 * which sends each list item through ParseEntry; that in turn uses the small Read helpers and the
 * two public parsers for controls and axes. A document of the wrong shape falls back to Defaults,
 * while a bad entry costs only itself. The helpers return false with a reason in error, and Parse
 * adds the source and the entry to make the log line.
 */
#include "platform/input/InputBindings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace qv {

namespace {

using Json = nlohmann::json;

// The same table as assets/input.json, so that a run without the file still plays.
constexpr const char* DEFAULT_BINDINGS = R"json({
  "inputs": [
    { "name": "Horiz", "positive": ["right", "d"], "negative": ["left", "a"], "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true },
    { "name": "Horiz", "axis": "pad leftx", "dead": 0.19, "sensitivity": 1 },
    { "name": "Vert", "positive": ["up", "w"], "negative": ["down", "s"], "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true },
    { "name": "Vert", "axis": "pad lefty", "dead": 0.19, "sensitivity": 1 },
    { "name": "RightStickHoriz", "positive": ["l"], "negative": ["j"], "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true },
    { "name": "RightStickHoriz", "axis": "pad rightx", "dead": 0.19, "sensitivity": 1 },
    { "name": "RightStickVert", "positive": ["i"], "negative": ["k"], "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true },
    { "name": "RightStickVert", "axis": "pad righty", "dead": 0.19, "sensitivity": 1 },
    { "name": "L1", "positive": ["q", "pad leftshoulder"], "gravity": 1000, "sensitivity": 1000, "dead": 0.001 },
    { "name": "L2", "positive": ["z"], "gravity": 3, "sensitivity": 3, "dead": 0.001 },
    { "name": "L2", "axis": "pad lefttrigger", "dead": 0.1, "sensitivity": 1 },
    { "name": "R1", "positive": ["e", "pad rightshoulder"], "gravity": 1000, "sensitivity": 1000, "dead": 0.001 },
    { "name": "R2", "positive": ["c"], "gravity": 3, "sensitivity": 3, "dead": 0.001 },
    { "name": "R2", "axis": "pad righttrigger", "dead": 0.1, "sensitivity": 1 },
    { "name": "HorizontalSwipe", "positive": ["right", "d", "pad dpright"], "negative": ["left", "a", "pad dpleft"], "gravity": 1000, "sensitivity": 1000, "dead": 0.001 },
    { "name": "HorizontalSwipe", "axis": "pad leftx", "dead": 0.19, "sensitivity": 1 },
    { "name": "Vertical", "positive": ["up", "w", "pad dpup"], "negative": ["down", "s", "pad dpdown"], "gravity": 1000, "sensitivity": 1000, "dead": 0.001 },
    { "name": "Vertical", "axis": "pad lefty", "dead": 0.19, "sensitivity": 1 },
    { "name": "Pause", "positive": ["escape", "p", "pad start"] },
    { "name": "PadA", "positive": ["space", "return", "keypad enter", "pad a"] },
    { "name": "PadB", "positive": ["escape", "backspace", "pad b"] },
    { "name": "PadY", "positive": ["y", "tab", "pad y"] },
    { "name": "DPadLeft", "positive": ["left", "pad dpleft"] },
    { "name": "DPadRight", "positive": ["right", "pad dpright"] },
    { "name": "DPadUp", "positive": ["up", "pad dpup"] },
    { "name": "DPadDown", "positive": ["down", "pad dpdown"] }
  ]
}
)json";

// The index counts from 0, and the name is added only when it can be read, because this also
// labels entries that are malformed. The second entry of a file might read: assets/input.json:
// entry 1 ("Horiz").
std::string EntryLabel(std::string_view source, size_t index, const Json& entry) {
    std::string label = std::string(source) + ": entry " + std::to_string(index);
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
        label += " (\"" + entry["name"].get<std::string>() + "\")";
    }
    return label;
}

// A missing key counts as success and leaves out untouched, so the default in InputBinding, or a
// value ParseEntry set before the call, stands.
bool ReadNumber(const Json& entry, const char* key, float& out, std::string& error) {
    if (!entry.contains(key)) return true;
    const Json& value = entry[key];
    if (!value.is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0.0) {
        error = std::string("\"") + key + "\" must be zero or more";
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadBool(const Json& entry, const char* key, bool& out, std::string& error) {
    if (!entry.contains(key)) return true;
    if (!entry[key].is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = entry[key].get<bool>();
    return true;
}

// Stops at the first unknown control, with the earlier ones already in out. That does no harm
// because callers drop the whole binding on failure. An empty list is accepted here; ParseEntry
// decides whether the entry still has something to drive it.
bool ReadControls(const Json& entry, const char* key, std::vector<InputControl>& out, std::string& error) {
    if (!entry.contains(key)) return true;
    const Json& list = entry[key];
    if (!list.is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const Json& item : list) {
        InputControl control;
        if (!item.is_string() || !InputBindings::ParseControl(item.get<std::string>(), control)) {
            error = std::string("unknown control ") + item.dump() + " in \"" + key + "\"";
            return false;
        }
        out.push_back(control);
    }
    return true;
}

bool ParseEntry(const Json& entry, InputBinding& binding, std::string& error) {
    if (!entry.is_object()) {
        error = "not an object";
        return false;
    }
    // An unknown field refuses the entry, so a misspelt "sensitivty" shows up in the log instead
    // of quietly leaving the default in force. A new field must be added to KNOWN as well as read
    // below.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        static const char* KNOWN[] = {"name", "positive", "negative", "axis", "gravity",
                                      "sensitivity", "dead", "snap", "invert"};
        bool known = false;
        for (const char* k : KNOWN) known = known || it.key() == k;
        if (!known) {
            error = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
        error = "no \"name\"";
        return false;
    }
    binding.Name = entry["name"].get<std::string>();
    if (!ReadControls(entry, "positive", binding.Positive, error)) return false;
    if (!ReadControls(entry, "negative", binding.Negative, error)) return false;
    if (entry.contains("axis")) {
        const Json& axis = entry["axis"];
        if (!axis.is_string() || !InputBindings::ParseAxisSource(axis.get<std::string>(), binding.Axis)) {
            error = "unknown axis " + axis.dump();
            return false;
        }
        // Replaces the button default of 3, since for an analog entry this is a scale factor. It
        // has to come before the ReadNumber calls so that a "sensitivity" given in the file still
        // wins: an axis entry without one ends up with 1, one that says 2 ends up with 2.
        binding.Sensitivity = 1.0f;
    }
    // Tests what was parsed, not which keys are present: an axis next to "positive": [] passes,
    // and a button entry may have only a negative list.
    if (binding.IsAnalog() && (!binding.Positive.empty() || !binding.Negative.empty())) {
        error = "has both an \"axis\" and buttons";
        return false;
    }
    if (!binding.IsAnalog() && binding.Positive.empty() && binding.Negative.empty()) {
        error = "has neither an \"axis\" nor buttons";
        return false;
    }
    if (!ReadNumber(entry, "gravity", binding.Gravity, error)) return false;
    if (!ReadNumber(entry, "sensitivity", binding.Sensitivity, error)) return false;
    if (!ReadNumber(entry, "dead", binding.Dead, error)) return false;
    // Larger values are rescaled to start from 0, and a dead zone of 1 would leave no range up to
    // full deflection. The test runs on the float, so 0.99999999, which rounds to 1, is refused
    // too.
    if (binding.Dead >= 1.0f) {
        error = "\"dead\" must be below 1";
        return false;
    }
    if (!ReadBool(entry, "snap", binding.Snap, error)) return false;
    if (!ReadBool(entry, "invert", binding.Invert, error)) return false;
    return true;
}

}  // namespace

// The prefix decides the kind, and text with a known prefix is never retried as a key name. On
// failure control keeps its old value.
bool InputBindings::ParseControl(std::string_view text, InputControl& control) {
    if (text.starts_with("mouse ")) {
        const std::string_view number = text.substr(6);
        // Exactly one digit below MOUSE_BUTTONS is accepted: "mouse 1" leaves "1" and gives Index
        // 1, while "mouse 10" leaves two characters and is refused.
        if (number.size() != 1 || number[0] < '0' || number[0] >= '0' + KeyNames::MOUSE_BUTTONS) return false;
        control = {InputControl::Kind::MouseButton, "", number[0] - '0'};
        return true;
    }
    if (text.starts_with("pad ")) {
        const std::string_view button = text.substr(4);
        if (!KeyNames::IsPadButton(button)) return false;
        control = {InputControl::Kind::PadButton, std::string(button), 0};
        return true;
    }
    // The canonical name is stored rather than the text as written; an empty result means the key
    // is unknown.
    std::string key = KeyNames::CanonicalKey(text);
    if (key.empty()) return false;
    control = {InputControl::Kind::Key, std::move(key), 0};
    return true;
}

// Success never yields Kind::None, so ParseEntry can rely on IsAnalog() once an axis has been
// read. "pad leftx" becomes PadAxis with the name "leftx"; the mouse sources must match in full.
bool InputBindings::ParseAxisSource(std::string_view text, InputAxisSource& source) {
    if (text == "mouse x") source = {InputAxisSource::Kind::MouseX, ""};
    else if (text == "mouse y") source = {InputAxisSource::Kind::MouseY, ""};
    else if (text == "mouse wheel") source = {InputAxisSource::Kind::MouseWheel, ""};
    else if (text.starts_with("pad ") && KeyNames::IsPadAxis(text.substr(4)))
        source = {InputAxisSource::Kind::PadAxis, std::string(text.substr(4))};
    else return false;
    return true;
}

InputBindings InputBindings::Parse(std::string_view jsonText, std::string_view source) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // caught by the next check.
    Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    // The order matters: "inputs" may be looked up only once root is known to be an object that
    // has it. An empty list passes and gives a table without entries, not the defaults.
    if (root.is_discarded() || !root.is_object() || !root.contains("inputs") || !root["inputs"].is_array()) {
        Log::Error(std::string(source) + ": not a JSON object with an \"inputs\" list; using the built-in bindings");
        return Defaults();
    }
    InputBindings bindings;
    const Json& list = root["inputs"];
    for (size_t i = 0; i < list.size(); ++i) {
        // A fresh binding each time keeps values from a refused or moved-out entry from leaking
        // into the next one.
        InputBinding binding;
        std::string error;
        if (ParseEntry(list[i], binding, error)) {
            bindings._entries.push_back(std::move(binding));
        } else {
            Log::Error(EntryLabel(source, i, list[i]) + ": " + error + "; entry skipped");
        }
    }
    return bindings;
}

InputBindings InputBindings::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(path + ": cannot be read; using the built-in bindings");
        return Defaults();
    }
    std::stringstream text;
    text << file.rdbuf();
    // An empty file arrives as empty text, which Parse refuses, so it also ends in the defaults.
    return Parse(text.str(), path);
}

InputBindings InputBindings::Defaults() {
    // Parsed once, on first use. Callers get a copy, so Add on the result does not change the
    // shared table.
    static const InputBindings defaults = [] {
        InputBindings parsed;
        // Unlike in Parse, malformed text throws here, and an entry that ParseEntry refuses is
        // left out without a log line. Check this after editing DEFAULT_BINDINGS.
        const Json root = Json::parse(DEFAULT_BINDINGS);
        for (const Json& entry : root["inputs"]) {
            InputBinding binding;
            std::string error;
            if (ParseEntry(entry, binding, error)) parsed._entries.push_back(std::move(binding));
        }
        return parsed;
    }();
    return defaults;
}

// Exact, case-sensitive match. Several entries may share a name, and the first one settles the
// answer.
bool InputBindings::Has(std::string_view name) const {
    for (const InputBinding& b : _entries) {
        if (b.Name == name) return true;
    }
    return false;
}

}  // namespace qv
