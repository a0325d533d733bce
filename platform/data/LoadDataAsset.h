#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/data/DataAsset.h"

namespace qv {

// Loads the data asset at `path` (relative to AssetsRoot()). A data-asset file is
// {"type": "<registered name>", "fields": {...}}. Loaded assets are shared by path for as long as
// someone holds them. A missing or bad file, or an unregistered type, gives null and one log line.
std::shared_ptr<DataAsset> LoadDataAssetAny(const std::string& path);

// Logs that the asset at its path is not of the type the caller asked for.
void ReportDataAssetTypeMismatch(const DataAsset& asset, const std::type_info& wanted);

// As LoadDataAssetAny, and null (with a log line) when the file's type is not a T.
template <class T>
std::shared_ptr<T> LoadDataAsset(const std::string& path) {
    std::shared_ptr<DataAsset> asset = LoadDataAssetAny(path);
    if (!asset) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) ReportDataAssetTypeMismatch(*asset, typeid(T));
    return typed;
}

}  // namespace qv
