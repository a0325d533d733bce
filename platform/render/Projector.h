#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Material.h"

namespace qv {

// An orthographic decal: it projects its material's texture along its object's forward axis onto the
// opaque surfaces inside its box. OrthographicSize is half the box's height; the colour and alpha are
// its material's "_Color".
class Projector : public Behaviour {
public:
    const char* TypeName() const override { return "Projector"; }
    void VisitFields(FieldVisitor& visitor) override;

    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size) { _size = size; }
    float AspectRatio() const { return _aspect; }
    void SetAspectRatio(float aspect) { _aspect = aspect; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // Receivers on these layers get no decal.
    int IgnoreLayers() const { return _ignoreLayers; }
    void SetIgnoreLayers(int mask) { _ignoreLayers = mask; }

    // The material drawn; a projector starts with its own copy of the default decal material.
    const std::shared_ptr<Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    Color GetColor();
    void SetColor(Color color);
    float Alpha();
    void SetAlpha(float alpha);

    // For the scene renderer.
    DecalSource Decal();

private:
    float _size = 1.0f;
    float _aspect = 1.0f;
    float _near = 0.1f;
    float _far = 100.0f;
    int _ignoreLayers = 0;
    std::shared_ptr<Material> _material;
};

}  // namespace qv
