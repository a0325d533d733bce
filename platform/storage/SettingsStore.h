#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qv {

// The persistent key-value store that holds the player's settings and saved progress.
//
// Every key holds one value of one type: int, float or string. A read of a key that holds another
// type gives the default, with one exception: an int read as a float converts (so a value written as
// 1 still reads as 1.0f). A float read as an int does not truncate; it gives the default, like a
// string read as a number or a number read as a string.
//
// Keys are any UTF-8 text (":" and spaces included); string values are any UTF-8 text. A key or a
// string that is not UTF-8, or a float that is NaN or infinite, cannot be written to the settings
// file, so it is refused with a warning and the previous value stays.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

    // Setting a key replaces whatever it held, whatever the type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes the current values persistent. False (and a logged reason) when that failed; the values
    // stay in memory either way.
    virtual bool Save() = 0;
};

// The store the game reads and writes. Until something is installed it is an in-memory store, so
// code that runs before start-up (and every test) has somewhere to write.
SettingsStore& Settings();

// Installs the store that Settings() returns from now on; the previous one is destroyed. Null
// installs a fresh in-memory store.
void SetSettingsStore(std::unique_ptr<SettingsStore> store);

}  // namespace qv
