/*
 * Holds the fixed vocabularies of key and controller part names and decides whether a given text
 * belongs to them. Key lookups go through CanonicalKey, which folds case and aliases before
 * searching the list, while controller names are matched exactly as given. Each list is built on
 * first use and then shared by reference for the rest of the run.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // signed char holds for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> BuildKeys() {
    std::vector<std::string> keys;
    for (char c = 'a'; c <= 'z'; ++c) keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) keys.push_back("f" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) keys.push_back("keypad " + std::to_string(i));
    for (const char* k : {"left", "right", "up", "down", "space", "return", "escape", "backspace", "tab",
                          "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
                          "home", "end", "page up", "page down", "insert", "delete", "keypad enter",
                          "keypad +", "keypad -", "keypad *", "keypad /", "keypad .", "-", "=", "[", "]",
                          ";", "'", ",", ".", "/", "\\", "`"}) {
        keys.emplace_back(k);
    }
    return keys;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::vector<std::string>& KeyNames::AllKeys() {
    static const std::vector<std::string> keys = BuildKeys();
    return keys;
}

std::string KeyNames::CanonicalKey(std::string_view name) {
    std::string lower = Lower(name);
    // Aliases are replaced after lowering and before the search, so "Enter" becomes "enter", then
    // "return", which is in the list. "keypad enter" is a key of its own and stays unchanged.
    if (lower == "enter") lower = "return";
    else if (lower == "esc") lower = "escape";
    else if (lower == "spacebar") lower = "space";
    return Contains(AllKeys(), lower) ? lower : std::string();
}

const std::vector<std::string>& KeyNames::AllPadButtons() {
    static const std::vector<std::string> buttons = {
        "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
        "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    return buttons;
}

// No lowering here: "A" is not a controller button, "a" is.
bool KeyNames::IsPadButton(std::string_view name) { return Contains(AllPadButtons(), name); }

const std::vector<std::string>& KeyNames::AllPadAxes() {
    static const std::vector<std::string> axes = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                  "righttrigger"};
    return axes;
}

bool KeyNames::IsPadAxis(std::string_view name) { return Contains(AllPadAxes(), name); }

}  // namespace qv
