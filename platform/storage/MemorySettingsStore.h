#pragma once

#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsTable.h"

namespace qv {

// A store that keeps its values only while it lives: for tests, and the default before the game
// installs its file store. Same rules as every store; Save always succeeds.
class MemorySettingsStore final : public SettingsStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool Save() override;

    const SettingsTable& Values() const { return _values; }

private:
    SettingsTable _values;
};

}  // namespace qv
