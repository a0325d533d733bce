#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Material.h"

namespace qv {

// Base of the components that draw. Materials are shared (the same object as other renderers use)
// until GetMaterial or GetMaterials is called: from then on this renderer draws with its own copies,
// and changes to them touch nothing else.
class Renderer : public Behaviour {
public:
    const char* TypeName() const override { return "Renderer"; }
    // "Materials": material file paths (see MaterialLoader.h) that become the shared materials.
    void VisitFields(FieldVisitor& v) override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material (made on first use; null when it has none).
    Material* GetMaterial();
    std::vector<Material*> GetMaterials();
    bool HasOwnMaterials() const { return _ownCopies; }

    // What this renderer draws for one camera (geometry that faces the camera is built here).
    virtual void CollectDraws(const CameraView& camera, std::vector<Renderable>& out) = 0;

    // The world axis-aligned box around what this renderer draws, whatever the camera; enabled or
    // not. A renderer with nothing to draw gives an empty box at its object's position.
    virtual qv::Bounds Bounds() const;

protected:
    std::vector<const Material*> MaterialsForDrawing() const;
    // Used when no material was set (lines and particles have a look of their own).
    virtual std::shared_ptr<Material> DefaultMaterial() const { return nullptr; }

private:
    void MakeOwnCopies();

    std::vector<std::shared_ptr<Material>> _materials;
    // The file path of each material slot, written back to saved scenes; empty for materials made in code.
    std::vector<std::string> _materialPaths;
    bool _ownCopies = false;
};

}  // namespace qv
