/*
 * Keeps typed settings in a sorted map and decides what may enter it. A write passes Refusal first
 * and SameValue second, so a true result means the stored contents differ from before. Reads give
 * the caller's default both for a missing key and for a value of an unusable type; HasKey tells
 * the two apart.
 */
#include "platform/storage/SettingsTable.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// The JSON writer is the one that must accept the text later, so it is also the judge of UTF-8.
bool IsUtf8(std::string_view text) {
    // dump() throws on malformed bytes under its default strict handler, and that exception is the
    // whole test; the text produced is dropped.
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string Quoted(std::string_view text) {
    // The replace handler swaps bad bytes for U+FFFD instead of throwing, so a key refused for not
    // being UTF-8 can still be logged.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool SettingsTable::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

int SettingsTable::GetInt(std::string_view key, int defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return defaultValue;
}

float SettingsTable::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    // An int is widened, with rounding possible beyond 2^24: 16777217 reads as 16777216. GetInt
    // has no reverse conversion, so a stored 3.0 gives its default.
    if (const int* value = std::get_if<int>(&it->second)) return static_cast<float>(*value);
    return defaultValue;
}

std::string SettingsTable::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

bool SettingsTable::Set(std::string_view key, SettingValue value) {
    // Checked before the lookup, so a refused write leaves an older value under the key untouched.
    if (std::optional<std::string> reason = Refusal(key, value)) {
        Log::Warning("settings: not storing key " + Quoted(key) + ": " + *reason);
        return false;
    }
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
        return true;
    }
    if (SameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

bool SettingsTable::Delete(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

bool SettingsTable::Clear() {
    if (_entries.empty()) return false;
    _entries.clear();
    return true;
}

std::optional<std::string> SettingsTable::Refusal(std::string_view key, const SettingValue& value) {
    if (!IsUtf8(key)) return "the key is not UTF-8 text";
    if (const float* f = std::get_if<float>(&value); f != nullptr && !std::isfinite(*f))
        return "a float must be finite, not " + std::string(std::isnan(*f) ? "NaN" : "infinite");
    if (const std::string* s = std::get_if<std::string>(&value); s != nullptr && !IsUtf8(*s))
        return "the string is not UTF-8 text";
    return std::nullopt;
}

bool SettingsTable::SameValue(const SettingValue& a, const SettingValue& b) {
    // Must come first, because std::get<float>(b) throws when b holds another type. It also makes
    // int 1 and float 1.0 differ, so Set replaces one with the other.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace qv
