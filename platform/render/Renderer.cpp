#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace qv {

qv::Bounds Renderer::Bounds() const { return qv::Bounds(GetTransform()->Position(), Vector3::Zero()); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownCopies = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.push_back(std::move(material));
    else _materials[0] = std::move(material);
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
