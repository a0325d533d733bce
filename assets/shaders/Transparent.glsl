// See-through surfaces: lit like Lit, blended by alpha over what is behind, drawn back to front.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#define QV_SEE_THROUGH
#include "LitSurface.glsl"
