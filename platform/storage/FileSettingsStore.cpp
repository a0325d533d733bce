/*
 * Keeps the settings table in memory and mirrors it to one JSON file. Getters read the table
 * alone; setters and deletes go through Changed, which marks the store dirty and, with auto-save
 * on, calls Save. Save and the backup copy made by Load both write through WriteAtomically and
 * share one temporary path. Two flags steer saving: _dirty stays set until a write fully succeeds,
 * and _saveBlocked, once set, stops saving for the life of the store.
 */
#include "platform/storage/FileSettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsCodec.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace qv {

namespace {

namespace fs = std::filesystem;

// Drops the result of fclose, which is enough for reading; WriteAtomically closes by hand because
// a late write error can surface there.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Owns a descriptor; -1 from a failed open is allowed and not closed. Not copyable, since two
// owners would close the same number twice.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : _fd(fd) {}
    ~UniqueFd() {
        if (_fd >= 0) ::close(_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// False with a reason when the file is missing (missing = true) or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, bool& missing) {
    missing = false;
    FilePtr file(std::fopen(path.c_str(), "rbe"));
    if (!file) {
        int code = errno;
        missing = code == ENOENT;
        error = "it cannot be opened (" + ErrnoText(code) + ")";
        return false;
    }
    char buffer[16384];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
    // fread returns 0 both at the end and on an error, so ferror must tell them apart. A folder at
    // this path, for instance, can be opened but not read.
    if (std::ferror(file.get())) {
        error = "it cannot be read (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

// Sixteen characters without a colon or slash, so the stamp fits the buffer and a file name. Two
// calls within one second give the same stamp.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

}  // namespace

FileSettingsStore::FileSettingsStore(const std::string& dataDir, bool autoSave)
    : _dir(dataDir.empty() ? "." : dataDir),
      _path((fs::path(_dir) / FILE_NAME).string()),
      _tempPath(_path + TEMP_SUFFIX),
      _autoSave(autoSave) {
    // Must come before Load, which may itself write through the temporary path.
    RemoveStaleTemp();
    Load();
}

FileSettingsStore::~FileSettingsStore() {
    if (_dirty) Log::Warning("settings: " + _path + " closed with changes that were never saved");
}

bool FileSettingsStore::HasKey(std::string_view key) const { return _values.HasKey(key); }

int FileSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

float FileSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

std::string FileSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void FileSettingsStore::SetInt(std::string_view key, int value) { Changed(_values.Set(key, value)); }

void FileSettingsStore::SetFloat(std::string_view key, float value) { Changed(_values.Set(key, value)); }

void FileSettingsStore::SetString(std::string_view key, std::string_view value) {
    Changed(_values.Set(key, std::string(value)));
}

void FileSettingsStore::DeleteKey(std::string_view key) { Changed(_values.Delete(key)); }

void FileSettingsStore::DeleteAll() { Changed(_values.Clear()); }

bool FileSettingsStore::Save() {
    // Tested before _dirty, so a blocked store reports failure even with nothing to write.
    if (_saveBlocked) {
        Log::Error("settings: not saving over " + _path + ", which could not be read and could not be kept aside");
        return false;
    }
    if (!_dirty) return true;
    std::string error;
    if (!WriteAtomically(_path, EncodeSettings(_values), error)) {
        Log::Error("settings: could not save " + _path + ": " + error + "; the values are kept in memory");
        return false;
    }
    _dirty = false;
    return true;
}

// False means there is nothing to write, so the disk is left alone. The result of an automatic
// Save is dropped: on failure _dirty stays set, and the next change tries again.
void FileSettingsStore::Changed(bool changed) {
    if (!changed) return;
    _dirty = true;
    if (_autoSave) Save();
}

void FileSettingsStore::RemoveStaleTemp() {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link is found and removed too.
    if (!fs::exists(fs::symlink_status(_tempPath, ec))) return;
    if (fs::remove(_tempPath, ec) && !ec) Log::Info("settings: removed " + _tempPath + ", left by an unfinished save");
    else Log::Warning("settings: could not remove " + _tempPath + ", left by an unfinished save: " + ec.message());
}

void FileSettingsStore::Load() {
    std::string text;
    std::string reason;
    bool missing = false;
    DecodedSettings decoded;
    if (ReadWholeFile(_path, text, reason, missing)) {
        decoded = DecodeSettings(text);
        if (!decoded.Readable) reason = "it is " + decoded.Error;
    } else if (missing) {
        return;
    }

    if (!decoded.Readable) {
        std::string badPath = UnusedBadPath();
        if (std::rename(_path.c_str(), badPath.c_str()) == 0) {
            Log::Error("settings: " + _path + " is unusable because " + reason + "; kept it as " + badPath +
                       " and started with no settings");
        } else {
            _saveBlocked = true;
            Log::Error("settings: " + _path + " is unusable because " + reason + ", and it could not be kept aside (" +
                       ErrnoText(errno) + "); started with no settings and will not save over it");
        }
        return;
    }

    _values = std::move(decoded.Table);
    if (decoded.Skipped.empty()) return;
    for (const std::string& line : decoded.Skipped) Log::Warning("settings: " + _path + ": skipped " + line);
    // The next save drops the skipped values, so the file as it was is kept first.
    std::string badPath = UnusedBadPath();
    std::string error;
    if (!WriteAtomically(badPath, text, error)) {
        _saveBlocked = true;
        Log::Error("settings: could not keep a copy of " + _path + " as " + badPath + " (" + error +
                   "); will not save over it");
        return;
    }
    Log::Warning("settings: kept the original of " + _path + " as " + badPath);
    // Marks the reduced table as unsaved. With auto-save on it is written now, so the next start
    // finds no unsupported values and makes no further copy.
    Changed(true);
}

// rename would replace an existing file, so a free name is searched for: base, then base-2, base-3
// and so on.
std::string FileSettingsStore::UnusedBadPath() const {
    const std::string base = _path + BAD_SUFFIX + UtcStamp();
    std::string candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Fills a temporary file beside the target, since rename replaces a file in one step only within
// one file system. A failure up to and including the rename removes the temporary file and leaves
// target as it was.
bool FileSettingsStore::WriteAtomically(const std::string& target, const std::string& text, std::string& error) const {
    auto fail = [&](const std::string& what, int code) {
        error = what + " (" + ErrnoText(code) + ")";
        ::unlink(_tempPath.c_str());
        return false;
    };

    FilePtr file(std::fopen(_tempPath.c_str(), "wbe"));
    if (!file) return fail("cannot create " + _tempPath, errno);
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        return fail("cannot write " + _tempPath, errno);
    // fflush only hands the data to the kernel; without fsync before the rename, a power cut could
    // leave the new name on an empty or partial file.
    if (::fsync(::fileno(file.get())) != 0) return fail("cannot flush " + _tempPath + " to the disk", errno);
    // release gives up ownership first, so FilePtr does not close the stream a second time, even
    // when fclose fails.
    if (std::fclose(file.release()) != 0) return fail("cannot close " + _tempPath, errno);
    if (std::rename(_tempPath.c_str(), target.c_str()) != 0)
        return fail("cannot rename " + _tempPath + " to " + target, errno);

    // Without this the rename itself may not survive a power cut. Some file systems cannot flush a
    // folder (EINVAL); there the rename is as safe as it gets.
    UniqueFd folder(::open(_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // By now target holds the new text, yet a failure still returns false, so Save keeps _dirty
    // set and a later save writes again.
    if (folder.Get() < 0 || (::fsync(folder.Get()) != 0 && errno != EINVAL)) {
        error = target + " was replaced, but the folder " + _dir + " could not be flushed to the disk (" +
                ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace qv
