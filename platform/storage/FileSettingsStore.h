#pragma once

#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsTable.h"

#include <string>

namespace qv {

// The player's settings, kept in DATA_DIR/settings.json (see SettingsCodec for the format).
//
// Opening loads the file. A file that cannot be read as a settings object is renamed to
// settings.json.bad-<time> and the store starts empty; a single unsupported value is left out and
// the original file is first copied to settings.json.bad-<time>. Either way nothing is lost and the
// reason is logged. A temporary file left by an interrupted save is removed.
//
// Saving writes settings.json.tmp, flushes it to the disk, renames it over settings.json and flushes
// the folder, so that a crash or a kill at any moment leaves the old file or the new one, never a
// mix. With auto-save on (the default) every change is saved at once, as the game expects settings
// to be written when they change; off, changes wait for Save().
class FileSettingsStore final : public SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    static constexpr const char* BAD_SUFFIX = ".bad-";

    explicit FileSettingsStore(const std::string& dataDir, bool autoSave = true);
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Writes the values when they changed since the last successful save. On failure the values stay
    // in memory and the previous file stays as it was; a later Save tries again.
    bool Save() override;

    bool AutoSave() const { return _autoSave; }
    void SetAutoSave(bool autoSave) { _autoSave = autoSave; }
    // Changes not yet written.
    bool Dirty() const { return _dirty; }
    const std::string& Path() const { return _path; }

private:
    void RemoveStaleTemp();
    void Load();
    void Changed(bool changed);
    std::string UnusedBadPath() const;
    bool WriteAtomically(const std::string& target, const std::string& text, std::string& error) const;

    std::string _dir;
    std::string _path;
    std::string _tempPath;
    SettingsTable _values;
    bool _autoSave;
    bool _dirty = false;
    // Set when a file that could not be read could not be kept aside either: saving would overwrite it.
    bool _saveBlocked = false;
};

}  // namespace qv
