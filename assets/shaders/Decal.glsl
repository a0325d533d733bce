// Projector decals: the receiving surface drawn again, showing the texture where it lies inside the
// projector's box, fading on surfaces that turn away from the projector.
#pragma queue 2900
#pragma blend alpha
#pragma zwrite off
#pragma offset
#include "Common.glsl"
uniform mat4 qv_WorldToProjector;
uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec3 qv_Position;
layout(location = 1) in vec3 qv_Normal;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    vWorldPosition = world.xyz;
    vNormal = qv_NormalToWorld * qv_Normal;
    gl_Position = qv_WorldToClip * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorldPosition;
in vec3 vNormal;
out vec4 qv_FragColor;
void main() {
    vec3 box = (qv_WorldToProjector * vec4(vWorldPosition, 1.0)).xyz;
    if (any(lessThan(box, vec3(0.0))) || any(greaterThan(box, vec3(1.0)))) discard;
    vec3 projectorForward = normalize(vec3(qv_WorldToProjector[0][2], qv_WorldToProjector[1][2],
                                           qv_WorldToProjector[2][2]));
    float facing = clamp(dot(normalize(vNormal), -projectorForward) * 2.0, 0.0, 1.0);
    vec4 color = texture(_MainTex, box.xy) * _Color;
    qv_FragColor = vec4(qvApplyFog(color.rgb, vWorldPosition), color.a * facing);
}
#endif
