// Shared body of the lit shaders: texture times colour times vertex colour, lit by the sun and the
// ambient light, fogged. Opaque surfaces get a touch of sun glint; a shader that defines
// QV_SEE_THROUGH keeps the texture's alpha and no glint.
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
    vec3 n = normalize(vNormal);
#ifdef QV_SEE_THROUGH
    vec3 color = albedo.rgb * qvDiffuseLight(n);
    qv_FragColor = vec4(qvApplyFog(color, vWorldPosition), albedo.a);
#else
    vec3 viewDir = normalize(qv_CameraPosition - vWorldPosition);
    vec3 halfway = normalize(viewDir - qv_LightDirection);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.15;
    vec3 color = albedo.rgb * qvDiffuseLight(n) + qv_LightColor * specular;
    qv_FragColor = vec4(qvApplyFog(color, vWorldPosition), 1.0);
#endif
}
#endif
