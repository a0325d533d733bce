// Line ribbons: vertex colour (the line's start-to-end blend) times colour and texture, blended.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "VertexColour.glsl"
