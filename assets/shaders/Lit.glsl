// Opaque surfaces: texture times colour times vertex colour, lit by the sun and the ambient light, fogged.
#include "LitSurface.glsl"
