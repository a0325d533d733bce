/*
 * Turns a template path into a file path under templates/, reads that file as JSON and hands out
 * one shared TemplateAsset per file. The cache holds weak pointers keyed by the normalised file
 * path, so it keeps no asset alive by itself: once the last holder lets go, the next LoadTemplate
 * reads the file again. Failed loads are not cached, so a later call retries them.
 */
#include "platform/data/TemplateAsset.h"

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFile.h"

namespace qv {

namespace {

std::map<std::string, std::weak_ptr<TemplateAsset>>& Cache() {
    static std::map<std::string, std::weak_ptr<TemplateAsset>> cache;
    return cache;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string TemplateFilePath(const std::string& path) {
    std::string relative = "templates/" + path;
    if (!EndsWith(relative, ".json")) relative += ".json";
    // Normalising makes "props/./windmill" and "props/windmill.json" the same text, and so the
    // same cache entry.
    return std::filesystem::path(AssetFilePath(relative)).lexically_normal().string();
}

std::shared_ptr<TemplateAsset> LoadTemplate(const std::string& path) {
    if (path.empty()) {
        Log::Error("Template: an empty path");
        return nullptr;
    }
    std::string file = TemplateFilePath(path);
    auto cached = Cache().find(file);
    if (cached != Cache().end()) {
        if (std::shared_ptr<TemplateAsset> alive = cached->second.lock()) return alive;
        Cache().erase(cached);
    }
    nlohmann::json tree;
    std::string error;
    if (!ReadJsonFile(file, tree, error)) {
        Log::Error("Template " + error);
        return nullptr;
    }
    if (!tree.is_object()) {
        Log::Error("Template " + file + ": expected one object tree {\"name\": ..., ...}, got " + JsonKindName(tree));
        return nullptr;
    }
    auto asset = std::make_shared<TemplateAsset>(path, file, std::move(tree));
    Cache()[file] = asset;
    return asset;
}

}  // namespace qv
