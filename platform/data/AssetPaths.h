#pragma once

#include <string>

namespace qv {

// Where designer files (data assets, scenes, templates) are read from: Application::AssetsDir(),
// which the runner sets, or "assets" under the working folder while it is empty.
std::string AssetsRoot();

// The file behind an asset path: absolute paths as they are, relative ones under AssetsRoot().
std::string AssetFilePath(const std::string& path);

}  // namespace qv
