// Particle sprites: texture times vertex colour times colour, blended, seen from both sides.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "VertexColour.glsl"
