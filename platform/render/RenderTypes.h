#pragma once

namespace qv {

// Registers the render components under their type names for scenes and templates: Camera, Light,
// MeshFilter, MeshRenderer, LineRenderer, ParticleSystem, Projector. Called by main and the tests.
void RegisterRenderTypes();

}  // namespace qv
