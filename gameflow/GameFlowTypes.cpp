/*
 * Ties name strings to the game flow's component and data asset classes in the type registry, once
 * per process.
 */
#include "gameflow/GameFlowTypes.h"

#include "gameflow/AudioData.h"
#include "gameflow/BackgroundAudioData.h"
#include "gameflow/CourseData.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"
#include "gameflow/HoleData.h"
#include "gameflow/QualityItem.h"
#include "gameflow/QualitySettingData.h"
#include "gameflow/SceneSelection.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

void RegisterGameFlowTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before registering, so a repeated call returns at once and no name is registered twice.
    registered = true;
    // The strings are the names data files use, so renaming a C++ class must leave its string
    // unchanged.
    TypeRegistry::RegisterComponent<GameScene>("GameScene");
    TypeRegistry::RegisterComponent<SceneSelection>("SceneSelection");
    TypeRegistry::RegisterDataAsset<GameData>("GameData");
    TypeRegistry::RegisterDataAsset<CourseData>("CourseData");
    TypeRegistry::RegisterDataAsset<HoleData>("HoleData");
    TypeRegistry::RegisterDataAsset<QualitySettingData>("QualitySettingData");
    TypeRegistry::RegisterDataAsset<QualityItem>("QualityItem");
    TypeRegistry::RegisterDataAsset<AudioData>("AudioData");
    TypeRegistry::RegisterDataAsset<BackgroundAudioData>("BackgroundAudioData");
}

}  // namespace qv
