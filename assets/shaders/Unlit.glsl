// Surfaces that show their texture and colour as they are, only fogged.
#include "Common.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec3 qv_Position;
layout(location = 2) in vec2 qv_Uv;
layout(location = 4) in vec4 qv_Color;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    vWorldPosition = world.xyz;
    vUv = qv_Uv;
    vColor = qv_Color;
    gl_Position = qv_WorldToClip * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
out vec4 qv_FragColor;
void main() {
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
    qv_FragColor = vec4(qvApplyFog(color.rgb, vWorldPosition), 1.0);
}
#endif
