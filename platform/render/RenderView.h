#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderSettings.h"

namespace qv {

enum class ClearMode { SolidColor, DepthOnly, Nothing };

struct FogSetup {
    bool Enabled = false;
    FogMode Mode = FogMode::ExponentialSquared;
    Color FogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float Density = 0.01f;
    float Start = 0.0f;
    float End = 300.0f;
};

struct LightSetup {
    bool Enabled = false;
    Vector3 Direction = Vector3(0.0f, -1.0f, 0.0f);  // the way the light travels
    Color LightColor = Color::White();
    float Intensity = 1.0f;
};

// Everything a device needs to draw one camera's picture besides the draws themselves.
struct RenderView {
    CameraView Camera;
    ClearMode Clear = ClearMode::SolidColor;
    Color ClearColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    FogSetup Fog;
    Color Ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
    LightSetup Light;

    // Fog and ambient light as RenderSettings has them now.
    void TakeSceneSettings();
};

}  // namespace qv
