// Water: a deep and a shallow colour blended by the view angle, a sun glint, optional waves that move
// the surface (WATER_WAVES) and a scrolling foam texture (SCROLL_WATER), over the game clock.
#pragma keywords WATER_WAVES SCROLL_WATER
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#include "Common.glsl"
uniform vec4 _Color;           // deep water, alpha is the opacity
uniform vec4 _ShallowColor;    // seen at grazing angles; black means a lighter _Color
uniform sampler2D _MainTex;    // foam pattern
uniform float _WaveHeight;
uniform float _WaveSpeed;
uniform float _FoamSpeed;
uniform float _FadeFoam;       // foam strength, 0 for none

#ifdef VERTEX
layout(location = 0) in vec3 qv_Position;
layout(location = 1) in vec3 qv_Normal;
layout(location = 2) in vec2 qv_Uv;
layout(location = 4) in vec4 qv_Color;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    vec3 normal = qv_NormalToWorld * qv_Normal;
#ifdef WATER_WAVES
    float t = _GAME_TIME * _WaveSpeed;
    float phaseA = world.x * 1.3 + t;
    float phaseB = world.z * 0.9 + t * 1.3;
    world.y += _WaveHeight * (sin(phaseA) + sin(phaseB)) * 0.5;
    normal = normalize(normal + vec3(-cos(phaseA) * 1.3, 0.0, -cos(phaseB) * 0.9) * _WaveHeight * 0.5);
#endif
    vWorldPosition = world.xyz;
    vNormal = normal;
    vUv = qv_Uv;
    vColor = qv_Color;
    gl_Position = qv_WorldToClip * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 qv_FragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 viewDir = normalize(qv_CameraPosition - vWorldPosition);
    float grazing = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0);
    vec3 shallow = dot(_ShallowColor.rgb, vec3(1.0)) > 0.0 ? _ShallowColor.rgb : mix(_Color.rgb, vec3(1.0), 0.35);
    vec3 color = mix(_Color.rgb, shallow, grazing) * qvDiffuseLight(n) * vColor.rgb;
    vec3 halfway = normalize(viewDir - qv_LightDirection);
    color += qv_LightColor * pow(max(dot(n, halfway), 0.0), 64.0) * 0.6;
    vec2 foamUv = vUv;
#ifdef SCROLL_WATER
    foamUv += vec2(_GAME_TIME * _FoamSpeed, _GAME_TIME * _FoamSpeed * 0.5);
#endif
    float foam = texture(_MainTex, foamUv).r * _FadeFoam;
    color = mix(color, vec3(1.0), clamp(foam, 0.0, 1.0));
    float alpha = clamp(_Color.a * vColor.a + grazing * 0.3 + foam, 0.0, 1.0);
    qv_FragColor = vec4(qvApplyFog(color, vWorldPosition), alpha);
}
#endif
