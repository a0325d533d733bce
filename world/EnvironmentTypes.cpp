/*
 * Registers the environment component classes with the TypeRegistry, each under a string that
 * loaded data can use to ask for that class. A static flag makes the whole list run once per
 * process, so main and the tests can call it freely. It has to run before data naming these
 * components is loaded.
 */
#include "world/EnvironmentTypes.h"

#include "platform/data/TypeRegistry.h"
#include "world/BuildingPieceCompressor.h"
#include "world/EffectController.h"
#include "world/GenericObjectCompressor.h"
#include "world/KeyframeMover.h"
#include "world/MovingBlock.h"
#include "world/OneShotParticles.h"
#include "world/ParticleGroup.h"
#include "world/RainObject.h"
#include "world/SceneBuildConverter.h"
#include "world/SetAlwaysVisibleRenderQueue.h"
#include "world/SetDepthMaskRenderQueue.h"
#include "world/TerrainFXSpawner.h"
#include "world/WindObject.h"
#include "world/Windmill.h"

namespace qv {

void RegisterEnvironmentTypes() {
    static bool registered = false;
    if (registered) return;
    // Set ahead of the registrations, so a repeated call returns above and no name is registered
    // twice.
    registered = true;
    // The strings are part of the data format: renaming a class here must leave its string alone,
    // or existing data no longer finds its type.
    TypeRegistry::RegisterComponent<RainObject>("RainObject");
    TypeRegistry::RegisterComponent<WindObject>("WindObject");
    TypeRegistry::RegisterComponent<Windmill>("Windmill");
    TypeRegistry::RegisterComponent<MovingBlock>("MovingBlock");
    TypeRegistry::RegisterComponent<KeyframeMover>("KeyframeMover");
    TypeRegistry::RegisterComponent<TerrainFXSpawner>("TerrainFXSpawner");
    TypeRegistry::RegisterComponent<ParticleGroup>("ParticleGroup");
    TypeRegistry::RegisterComponent<EffectController>("EffectController");
    TypeRegistry::RegisterComponent<OneShotParticles>("OneShotParticles");
    TypeRegistry::RegisterComponent<SceneBuildConverter>("SceneBuildConverter");
    TypeRegistry::RegisterComponent<BuildingPieceCompressor>("BuildingPieceCompressor");
    TypeRegistry::RegisterComponent<GenericObjectCompressor>("GenericObjectCompressor");
    TypeRegistry::RegisterComponent<SetAlwaysVisibleRenderQueue>("SetAlwaysVisibleRenderQueue");
    TypeRegistry::RegisterComponent<SetDepthMaskRenderQueue>("SetDepthMaskRenderQueue");
}

}  // namespace qv
