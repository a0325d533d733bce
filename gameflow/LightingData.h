#pragma once

#include "platform/data/FieldVisitor.h"
#include "platform/math/Color.h"

namespace qv {

// The scene lighting the map camera blends towards while a course or hole is selected.
struct LightingData {
    Color FogColor = Color::Gray();
    Color AmbientLightColor = Color::Gray();
    Color LightColor = Color::White();
    float LightIntensity = 1.0f;

    void VisitFields(FieldVisitor& v) {
        v.Field("FogColor", FogColor);
        v.Field("AmbientLightColor", AmbientLightColor);
        v.Field("LightColor", LightColor);
        v.Field("LightIntensity", LightIntensity);
    }
};

}  // namespace qv
