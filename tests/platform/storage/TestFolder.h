/*
 * Makes a uniquely named directory under the system's temporary path when constructed and deletes
 * it when destroyed. The members in between take names relative to that directory and join them to
 * its path through operator/. Files are read and written as raw bytes.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv {

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TestFolder {
public:
    TestFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv_storage_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern;
    }
    ~TestFolder() {
        std::error_code ec;
        // A test may have taken away its own rights to the folder; without them back, remove_all
        // could not empty it. The error codes keep the destructor from throwing.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Names that begin with `prefix`.
    std::vector<std::string> NamesStarting(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const std::string& name : Names())
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }

    // A missing file reads as an empty string, the same as an empty file; Exists tells them apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool Exists(const std::string& name) const {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as existing.
        return std::filesystem::exists(std::filesystem::symlink_status(*this / name, ec));
    }

private:
    std::string _path;
};

}  // namespace qv
