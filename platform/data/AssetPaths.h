#pragma once

#include <string>

namespace qv {

// Where designer files (data assets, scenes, templates) are read from. Relative asset paths are
// taken under this folder; "assets" (under the working folder) until the application sets it.
void SetAssetsRoot(std::string dir);
const std::string& AssetsRoot();

// The file behind an asset path: absolute paths as they are, relative ones under AssetsRoot().
std::string AssetFilePath(const std::string& path);

}  // namespace qv
