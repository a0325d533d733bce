#pragma once

#include "platform/math/Color.h"

namespace qv {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: fog and ambient light. Statics, as the game sets them per scene and blends them.
class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(Color color);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    // Back to the defaults (no fog, grey fog colour, dim ambient light).
    static void Reset();
};

}  // namespace qv
