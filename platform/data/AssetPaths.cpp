#include "platform/data/AssetPaths.h"

#include <filesystem>

namespace qv {

namespace {

std::string& Root() {
    static std::string root = "assets";
    return root;
}

}  // namespace

void SetAssetsRoot(std::string dir) { Root() = std::move(dir); }

const std::string& AssetsRoot() { return Root(); }

std::string AssetFilePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return (std::filesystem::path(Root()) / p).string();
}

}  // namespace qv
