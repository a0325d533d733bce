#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/MaterialLoader.h"

namespace qv {

qv::Bounds Renderer::Bounds() const { return qv::Bounds(GetTransform()->Position(), Vector3::Zero()); }

void Renderer::VisitFields(FieldVisitor& v) {
    std::vector<std::string> paths = _materialPaths;
    size_t count = paths.size();
    if (v.BeginList("Materials", count)) {
        paths.resize(count);
        for (size_t i = 0; i < count; ++i) {
            v.BeginElement(i);
            v.ResourcePath(nullptr, paths[i]);
            v.EndElement();
        }
        v.EndList();
    }
    if (paths == _materialPaths) return;
    // A path that does not load leaves its slot empty (that sub-mesh is not drawn) but keeps the path,
    // so that saving writes back what the file said.
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(paths.size());
    for (const std::string& path : paths) materials.push_back(path.empty() ? nullptr : LoadMaterial(path));
    // Trailing slots without a path (materials made in code, as a copy writes them) are dropped, so that
    // components which give a renderer without materials a look of their own still see it empty.
    size_t used = paths.size();
    while (used > 0 && paths[used - 1].empty()) --used;
    materials.resize(used);
    _materials = std::move(materials);
    _materialPaths = std::move(paths);
    _ownCopies = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _materialPaths.clear();
    for (const auto& material : _materials) _materialPaths.push_back(MaterialAssetPath(material.get()));
    _ownCopies = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.push_back(std::move(material));
    else _materials[0] = std::move(material);
    _materialPaths.resize(_materials.size());
    _materialPaths[0] = MaterialAssetPath(_materials[0].get());
    _ownCopies = false;
}

void Renderer::MakeOwnCopies() {
    if (_ownCopies) return;
    if (_materials.empty()) {
        if (std::shared_ptr<Material> fallback = DefaultMaterial()) _materials.push_back(fallback);
    }
    for (auto& material : _materials) {
        if (material) material = std::make_shared<Material>(*material);
    }
    _ownCopies = true;
}

Material* Renderer::GetMaterial() {
    MakeOwnCopies();
    return _materials.empty() ? nullptr : _materials[0].get();
}

std::vector<Material*> Renderer::GetMaterials() {
    MakeOwnCopies();
    std::vector<Material*> materials;
    for (const auto& m : _materials) materials.push_back(m.get());
    return materials;
}

std::vector<const Material*> Renderer::MaterialsForDrawing() const {
    std::vector<const Material*> materials;
    for (const auto& m : _materials) materials.push_back(m.get());
    if (materials.empty()) {
        if (std::shared_ptr<Material> fallback = DefaultMaterial()) materials.push_back(fallback.get());
    }
    return materials;
}

}  // namespace qv
