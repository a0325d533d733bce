// Surfaces that show their texture and colour as they are, only fogged.
#define QV_OPAQUE
#include "VertexColour.glsl"
