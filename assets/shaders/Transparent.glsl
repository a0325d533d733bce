// See-through surfaces: lit like Lit, blended by alpha over what is behind, drawn back to front.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#include "Common.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;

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
    vWorldPosition = world.xyz;
    vNormal = qv_NormalToWorld * qv_Normal;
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
    vec4 albedo = texture(_MainTex, vUv) * _Color * vColor;
    vec3 color = albedo.rgb * qvDiffuseLight(vNormal);
    qv_FragColor = vec4(qvApplyFog(color, vWorldPosition), albedo.a);
}
#endif
