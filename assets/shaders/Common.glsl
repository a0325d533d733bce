// Values the renderer sets for every draw. Positions are in the game's left-handed world.
uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_WorldToClip;
uniform mat3 qv_NormalToWorld;
uniform vec3 qv_CameraPosition;
uniform vec3 qv_LightDirection;  // the way the light travels
uniform vec3 qv_LightColor;      // colour times intensity; black without a light
uniform vec3 qv_Ambient;
uniform vec3 qv_FogColor;
uniform vec4 qv_FogParams;       // mode (0 none, 1 linear, 2 exp, 3 exp2), density, start, end
uniform float _GAME_TIME;

// 1 where the fog does not reach, 0 where it hides everything.
float qvFogVisibility(vec3 worldPosition) {
    float d = distance(worldPosition, qv_CameraPosition);
    int mode = int(qv_FogParams.x + 0.5);
    if (mode == 1) return clamp((qv_FogParams.w - d) / max(qv_FogParams.w - qv_FogParams.z, 1e-4), 0.0, 1.0);
    if (mode == 2) return clamp(exp(-qv_FogParams.y * d), 0.0, 1.0);
    if (mode == 3) { float k = qv_FogParams.y * d; return clamp(exp(-k * k), 0.0, 1.0); }
    return 1.0;
}

vec3 qvApplyFog(vec3 color, vec3 worldPosition) {
    return mix(qv_FogColor, color, qvFogVisibility(worldPosition));
}

// Ambient plus a soft-wrapped directional term, so shaded sides keep some shape.
vec3 qvDiffuseLight(vec3 worldNormal) {
    float facing = dot(normalize(worldNormal), -qv_LightDirection);
    float wrapped = max((facing + 0.15) / 1.15, 0.0);
    return qv_Ambient + qv_LightColor * wrapped;
}
