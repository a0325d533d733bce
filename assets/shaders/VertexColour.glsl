// Shared body of the shaders that draw texture times vertex colour times colour, fogged. Included
// after the including shader's pragmas; a shader that defines QV_OPAQUE writes alpha 1.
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
    vec4 color = texture(_MainTex, vUv) * vColor * _Color;
#ifdef QV_OPAQUE
    color.a = 1.0;
#endif
    qv_FragColor = vec4(qvApplyFog(color.rgb, vWorldPosition), color.a);
}
#endif
