/*
 * Loads data assets through a cache keyed by normalised file path. A request first looks for a
 * live asset under that key; otherwise the file is parsed, an object is created from its
 * registered type name, and the fields in the file are applied over the object's defaults.
 * Failures are logged and not cached, so the next request reads the file again.
 */
#include "platform/data/LoadDataAsset.h"

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

namespace {

// Weak, so that an asset nobody holds any more (a released ResourceRef) is freed.
std::map<std::string, std::weak_ptr<DataAsset>>& Cache() {
    // Built on the first call, so the map exists however early the first load happens.
    static std::map<std::string, std::weak_ptr<DataAsset>> cache;
    return cache;
}

std::shared_ptr<DataAsset> ReadDataAsset(const std::string& path, const std::string& file) {
    nlohmann::json document;
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        Log::Error("Data asset " + error);
        return nullptr;
    }
    if (!document.is_object()) {
        Log::Error("Data asset " + file + ": expected an object {\"type\": ..., \"fields\": {...}}, got " +
                   JsonKindName(document));
        return nullptr;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        Log::Error("Data asset " + file + ": /type: expected the asset type's name");
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = TypeRegistry::CreateDataAsset(type->get<std::string>());
    if (!asset) {
        Log::Error("Data asset " + file + ": /type: \"" + type->get<std::string>() +
                   "\" is not a registered data asset type");
        return nullptr;
    }
    // Keeps the path as the caller wrote it; the normalised file path serves as cache key and in
    // the messages here.
    asset->SetPath(path);

    JsonReadContext context;
    context.Source = file;
    static const nlohmann::json noFields = nlohmann::json::object();
    auto fields = document.find("fields");
    if (fields != document.end() && !fields->is_object())
        Log::Warning(file + ": /fields: expected an object, got " + std::string(JsonKindName(*fields)) +
                     "; every field keeps its default");
    // A missing "fields" and one of the wrong kind both end up as the empty object. It is static,
    // so this reference stays valid without copying the document's values.
    const nlohmann::json& values = (fields != document.end() && fields->is_object()) ? *fields : noFields;
    JsonFieldReader::Apply(values, "/fields", context, *asset);
    for (const auto& [key, value] : document.items()) {
        (void)value;
        if (key != "type" && key != "fields") Log::Debug(file + ": /" + JsonPointerToken(key) + ": unknown key, ignored");
    }
    return asset;
}

}  // namespace

std::shared_ptr<DataAsset> LoadDataAssetAny(const std::string& path) {
    if (path.empty()) {
        Log::Error("Data asset: an empty path");
        return nullptr;
    }
    // Normalising makes spellings such as "a/../b.json" and "b.json" share one cache entry, and so
    // one asset.
    std::string file = std::filesystem::path(AssetFilePath(path)).lexically_normal().string();
    auto cached = Cache().find(file);
    if (cached != Cache().end()) {
        // lock() checks and takes ownership in one step. An expired entry is erased first, so a
        // failed reload leaves no dead entry behind.
        if (std::shared_ptr<DataAsset> alive = cached->second.lock()) return alive;
        Cache().erase(cached);
    }
    std::shared_ptr<DataAsset> asset = ReadDataAsset(path, file);
    // The cache holds no ownership: the returned pointer is what keeps a new asset alive.
    if (asset) Cache()[file] = asset;
    return asset;
}

void ReportDataAssetTypeMismatch(const DataAsset& asset, const std::type_info& wanted) {
    // Types without a registered name fall back to the compiler's own type name.
    const char* wantedName = TypeRegistry::NameOf(wanted);
    Log::Error("Data asset " + asset.Path() + ": is a " + asset.TypeName() + ", not a " +
               (wantedName != nullptr ? wantedName : wanted.name()));
}

void ReportEmptyResourcePath() { Log::Warning("ResourceRef: used without a path"); }

}  // namespace qv
