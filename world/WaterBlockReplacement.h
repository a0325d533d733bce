#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace qv {

// The water surface of a terrain, with the wave and foam settings its shaders read.
class WaterBlockReplacement : public Behaviour {
public:
    Ref<MeshFilter> Filter;
    Ref<MeshFilter> FringesFilter;
    Ref<MeshFilter> EdgesFilter;
    bool UseWaves = true;
    bool ScrollWater = true;
    float WaveHeight = 0.1f;
    float WaveSpeed = 0.28f;
    float FoamLength = 0.3f;
    bool FadeFoam = false;
    float FoamSpeed = 0.3f;
    // The neutral template of this water, by which a quality change finds its variant.
    ResourceRef<TemplateAsset> Prefab;

    const char* TypeName() const override { return "WaterBlockReplacement"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

    // The keywords are global: the water set up last decides them for every material.
    void UpdateShader();

    // The object's own copies of its three renderers' materials; null while a renderer is missing.
    Material* MeshMaterial() const;
    Material* FringeMaterial() const;
    Material* EdgeMaterial() const;

private:
    // The renderers are held rather than their materials: the copies live and die with them.
    Ref<Renderer> _meshMat;
    Ref<Renderer> _fringeMat;
    Ref<Renderer> _edgeMat;
};

}  // namespace qv
