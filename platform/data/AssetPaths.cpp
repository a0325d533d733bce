/*
 * Resolves asset paths against a root that is looked up on every call, so a changed assets folder
 * applies from the next path on.
 */
#include "platform/data/AssetPaths.h"

#include <filesystem>

#include "platform/core/Application.h"

namespace qv {

std::string AssetsRoot() {
    const std::string& dir = Application::AssetsDir();
    return dir.empty() ? std::string("assets") : dir;
}

std::string AssetFilePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return (std::filesystem::path(AssetsRoot()) / p).string();
}

}  // namespace qv
