/*
 * Picks the data folder from the environment and creates it on demand, reporting failure by return
 * value and text.
 */
#include "platform/storage/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv {

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say to ignore a relative path here, so data/x falls through to HOME.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/quorvane";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/quorvane";
    // Relative, so it lands in the working directory when neither variable helps.
    return ".quorvane";
}

bool EnsureDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data folder '" + dir + "': " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "data folder '" + dir + "' is not a folder";
        return false;
    }
    return true;
}

}  // namespace qv
