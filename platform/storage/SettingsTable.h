#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

using SettingValue = std::variant<int, float, std::string>;

// The values of a settings store, with the typed reads and the checks on writes that every store
// shares (see SettingsStore for the rules). A plain value: no file, no logging except for refusals.
class SettingsTable {
public:
    using Entries = std::map<std::string, SettingValue, std::less<>>;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // True when the table changed. False when the key already held this very value (floats compared
    // bit for bit), or when the key or value was refused (logged as a warning).
    bool Set(std::string_view key, SettingValue value);
    // True when the key existed.
    bool Delete(std::string_view key);
    // True when the table held anything.
    bool Clear();

    const Entries& All() const { return _entries; }
    size_t Size() const { return _entries.size(); }

    // Why a key and value cannot be stored (and written to a settings file), or nothing when they can.
    static std::optional<std::string> Refusal(std::string_view key, const SettingValue& value);

    // Same type and same value; floats bit for bit, so -0 and 0 differ.
    static bool SameValue(const SettingValue& a, const SettingValue& b);

private:
    Entries _entries;
};

}  // namespace qv
