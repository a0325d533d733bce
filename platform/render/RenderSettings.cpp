/*
 * Keeps one set of fog and ambient values for the whole process behind static accessors. They all
 * go through S(), whose local static is built with the defaults on first use, so a call made
 * during another static's initialization also finds valid settings.
 */
#include "platform/render/RenderSettings.h"

namespace qv {

namespace {

struct Settings {
    bool Fog = false;
    Color FogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    FogMode Mode = FogMode::ExponentialSquared;
    float Density = 0.01f;
    float Start = 0.0f;
    float End = 300.0f;
    Color Ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
};

Settings& S() {
    static Settings settings;
    return settings;
}

}  // namespace

bool RenderSettings::Fog() { return S().Fog; }
void RenderSettings::SetFog(bool enabled) { S().Fog = enabled; }
Color RenderSettings::FogColor() { return S().FogColor; }
void RenderSettings::SetFogColor(Color color) { S().FogColor = color; }
FogMode RenderSettings::GetFogMode() { return S().Mode; }
void RenderSettings::SetFogMode(FogMode mode) { S().Mode = mode; }
float RenderSettings::FogDensity() { return S().Density; }
// A negative density is stored as 0, so -0.5 becomes 0 while 0.02 stays as it is.
void RenderSettings::SetFogDensity(float density) { S().Density = density < 0.0f ? 0.0f : density; }
float RenderSettings::FogStartDistance() { return S().Start; }
void RenderSettings::SetFogStartDistance(float distance) { S().Start = distance; }
float RenderSettings::FogEndDistance() { return S().End; }
void RenderSettings::SetFogEndDistance(float distance) { S().End = distance; }
Color RenderSettings::AmbientLight() { return S().Ambient; }
void RenderSettings::SetAmbientLight(Color color) { S().Ambient = color; }
// The defaults come from the struct's member initializers, so a field added there is reset without
// a change here.
void RenderSettings::Reset() { S() = Settings(); }

}  // namespace qv
