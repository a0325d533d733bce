/*
 * Copies the global fog and ambient settings into a view by value, so later changes to
 * RenderSettings leave a filled view alone.
 */
#include "platform/render/RenderView.h"

namespace qv {

void RenderView::TakeSceneSettings() {
    Fog.Enabled = RenderSettings::Fog();
    Fog.Mode = RenderSettings::GetFogMode();
    Fog.FogColor = RenderSettings::FogColor();
    Fog.Density = RenderSettings::FogDensity();
    Fog.Start = RenderSettings::FogStartDistance();
    Fog.End = RenderSettings::FogEndDistance();
    Ambient = RenderSettings::AmbientLight();
}

}  // namespace qv
