/*
 * Passes a water surface's wave and foam settings to its shaders. Awake looks up the renderers
 * behind the three mesh filters and then calls UpdateShader, which sets two global keywords and
 * the values on each material. Call UpdateShader again after changing a setting, since nothing
 * here watches the fields.
 */
#include "world/WaterBlockReplacement.h"

#include "platform/data/FieldVisitor.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace qv {

namespace {
Renderer* RendererOf(const Ref<MeshFilter>& filter) {
    return filter ? filter->GetComponent<Renderer>() : nullptr;
}

Material* OwnMaterial(const Ref<Renderer>& renderer) { return renderer ? renderer->GetMaterial() : nullptr; }
}  // namespace

void WaterBlockReplacement::VisitFields(FieldVisitor& v) {
    v.Field("Filter", Filter);
    v.Field("FringesFilter", FringesFilter);
    v.Field("EdgesFilter", EdgesFilter);
    v.Field("UseWaves", UseWaves);
    v.Field("ScrollWater", ScrollWater);
    v.Field("WaveHeight", WaveHeight);
    v.Field("WaveSpeed", WaveSpeed);
    v.Field("FoamLength", FoamLength);
    v.Field("FadeFoam", FadeFoam);
    v.Field("FoamSpeed", FoamSpeed);
    v.Field("Prefab", Prefab);
}

void WaterBlockReplacement::Awake() {
    // The renderers must be stored before UpdateShader, which reaches the materials through them.
    _meshMat = RendererOf(Filter);
    _fringeMat = RendererOf(FringesFilter);
    _edgeMat = RendererOf(EdgesFilter);
    UpdateShader();
}

void WaterBlockReplacement::UpdateShader() {
    // Both branches are needed: a keyword left on by another water would otherwise stay on.
    if (UseWaves)
        Shader::EnableKeyword("WATER_WAVES");
    else
        Shader::DisableKeyword("WATER_WAVES");
    if (ScrollWater)
        Shader::EnableKeyword("SCROLL_WATER");
    else
        Shader::DisableKeyword("SCROLL_WATER");
    Material* fringe = FringeMaterial();
    // Wave values go to all three materials so that surface, fringes and edges share the same
    // settings. A part without a renderer is skipped.
    for (Material* material : {MeshMaterial(), fringe, EdgeMaterial()}) {
        if (material == nullptr) continue;
        material->SetFloat("_WaveHeight", WaveHeight);
        material->SetFloat("_WaveSpeed", WaveSpeed);
    }
    if (fringe != nullptr) {
        fringe->SetFloat("_FoamSpeed", FoamSpeed);
        // The shader property is a float, so the flag is sent as 1 or 0.
        fringe->SetFloat("_FadeFoam", FadeFoam ? 1.0f : 0.0f);
    }
}

Material* WaterBlockReplacement::MeshMaterial() const { return OwnMaterial(_meshMat); }
Material* WaterBlockReplacement::FringeMaterial() const { return OwnMaterial(_fringeMat); }
Material* WaterBlockReplacement::EdgeMaterial() const { return OwnMaterial(_edgeMat); }

}  // namespace qv
