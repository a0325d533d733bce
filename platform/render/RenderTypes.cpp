/*
 * Ties render component classes to the string names that TypeRegistry knows them by, in one
 * function that has to run before those names are looked up.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/ShadowDrawTarget.h"
#include "platform/render/ShadowProjector.h"

namespace qv {

void RegisterRenderTypes() {
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterComponent<MeshFilter>("MeshFilter");
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<LineRenderer>("LineRenderer");
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
    TypeRegistry::RegisterComponent<Projector>("Projector");
    // This string and the next equal what TypeName() returns in ShadowProjector and
    // ShadowDrawTarget, so a rename has to change both places together.
    TypeRegistry::RegisterComponent<ShadowProjector>("ShadowProjector");
    TypeRegistry::RegisterComponent<ShadowDrawTarget>("ShadowDrawTarget");
}

}  // namespace qv
