#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/ResourceRef.h"

namespace qv {

// A template (prefab) file: one object tree, in the scene files' object format, under
// assets/templates/. Instantiate builds live copies of it.
class TemplateAsset {
public:
    TemplateAsset(std::string path, std::string file, nlohmann::json tree)
        : _path(std::move(path)), _file(std::move(file)), _tree(std::move(tree)) {}

    // As given to LoadTemplate ("props/windmill").
    const std::string& Path() const { return _path; }
    // The file it was read from, for log lines.
    const std::string& File() const { return _file; }
    const nlohmann::json& Tree() const { return _tree; }

private:
    std::string _path;
    std::string _file;
    nlohmann::json _tree;
};

// The file behind a template path: "props/windmill" is assets/templates/props/windmill.json (the
// extension may be given too).
std::string TemplateFilePath(const std::string& path);

// Shared by path for as long as someone holds it. Null, with a log line naming the file and the
// reason, when the file is missing, not JSON or not an object.
std::shared_ptr<TemplateAsset> LoadTemplate(const std::string& path);

template <>
struct ResourceLoader<TemplateAsset> {
    static std::shared_ptr<TemplateAsset> Load(const std::string& path) { return LoadTemplate(path); }
};

}  // namespace qv
