/*
 * Checks which data folder is chosen from the environment and how that folder is created on disk.
 * The first test changes process-wide variables, which EnvGuard puts back when the test ends.
 */
#include "platform/storage/DataPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qv {
namespace {

class EnvGuard {
public:
    // Copies the old value, because a later setenv may overwrite what getenv returned. The name is
    // kept as a bare pointer and must outlive the guard.
    explicit EnvGuard(const char* name) : _name(name) {
        const char* v = std::getenv(name);
        if (v) _old = v, _had = true;
    }
    ~EnvGuard() {
        if (_had) setenv(_name, _old.c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

TEST(DataPaths, FollowsXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/data/xdg/quorvane");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/quorvane");
    // A relative XDG_DATA_HOME is invalid by the standard and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/quorvane");
}

TEST(DataPaths, CreatesNestedFoldersAndRefusesAFile) {
    auto root = std::filesystem::temp_directory_path() / ("qv_paths_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::string error;
    EXPECT_TRUE(EnsureDataDir((root / "a" / "b").string(), error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    // A plain file now holds the path, so no folder can be made there and the call must fail with
    // a message.
    std::FILE* f = std::fopen((root / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(EnsureDataDir((root / "file").string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qv
