/*
 * Holds the settings of a decal box and packs them with the object's pose into a DecalSource on
 * request. Colour and alpha live in the material, so their accessors go through GetMaterial, which
 * creates one at first need.
 */
#include "platform/render/Projector.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/BuiltinMaterials.h"

namespace qv {

void Projector::VisitFields(FieldVisitor& v) {
    v.Field("OrthographicSize", _size);
    v.Field("AspectRatio", _aspect);
    v.Field("NearClipPlane", _near);
    v.Field("FarClipPlane", _far);
    v.Field("IgnoreLayers", _ignoreLayers);
}

const std::shared_ptr<Material>& Projector::GetMaterial() {
    // Copying the default keeps a colour change from reaching other projectors. After SetMaterial
    // with null, the next call makes a fresh copy.
    if (!_material) _material = std::make_shared<Material>(*BuiltinMaterials::Decal());
    return _material;
}

Color Projector::GetColor() { return GetMaterial()->GetColor(); }

void Projector::SetColor(Color color) { GetMaterial()->SetColor(color); }

float Projector::Alpha() { return GetColor().a; }

void Projector::SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

DecalSource Projector::Decal() {
    DecalSource decal;
    const Transform* t = GetTransform();
    decal.Volume.Position = t->Position();
    decal.Volume.Rotation = t->Rotation();
    decal.Volume.OrthographicSize = _size;
    decal.Volume.AspectRatio = _aspect;
    decal.Volume.NearClip = _near;
    decal.Volume.FarClip = _far;
    // A bare pointer keeps nothing alive, so use the decal before the material is replaced.
    decal.MaterialData = GetMaterial().get();
    decal.Layer = GetGameObject()->Layer();
    decal.IgnoreLayers = _ignoreLayers;
    decal.ObjectId = GetGameObject()->InstanceId();
    return decal;
}

}  // namespace qv
