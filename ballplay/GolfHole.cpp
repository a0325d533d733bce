/*
 * Dresses a cup in its own materials, takes secret cups out of play where they don't belong, and
 * keeps a looping flag sound in step with the flag. Awake does the first two once; enabling,
 * disabling and SetFlagActive all go through StartLoopSound and StopLoopSound, which share the one
 * handle in _loopSound.
 */
#include "ballplay/GolfHole.h"

#include "gameflow/AssetField.h"
#include "gameflow/GameScene.h"
#include "gameflow/HoleData.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "world/WindObject.h"

namespace qv {

void GolfHole::VisitFields(FieldVisitor& v) {
    v.Field("DepthMaskMesh", DepthMaskMesh);
    v.Field("HoleMesh", HoleMesh);
    v.Field("FlagPole", FlagPole);
    v.Field("Initialized", Initialized);
    v.Field("OriginalHoleVerts", OriginalHoleVerts);
    v.Field("OriginalPrefab", OriginalPrefab);
    v.Field("FlagRenderer", FlagRenderer);
    VisitAsset(v, "SecretHole", SecretHole);
    v.Field("UnlocksAllHolesCheat", UnlocksAllHolesCheat);
    v.Field("WindyFlagSound", WindyFlagSound);
    v.Field("FlagMaterial", FlagMaterial);
    v.Field("CupMaterial", CupMaterial);
}

void GolfHole::Awake() {
    const auto give = [](Renderer* renderer, ResourceRef<Material>& ref) {
        // No renderer, no path or a material that fails to load each leave the renderer with the
        // material it already has.
        if (renderer == nullptr || !ref.HasPath()) return;
        if (std::shared_ptr<Material> material = ref.GetShared()) renderer->SetSharedMaterial(std::move(material));
    };
    give(FlagRenderer.Get(), FlagMaterial);
    give(HoleMesh ? HoleMesh->GetComponent<Renderer>() : nullptr, CupMaterial);

    // Secret holes are a free-play reward: the runs through a whole course and matches never offer them.
    if (!SecretHole) return;
    const GameScene* scene = GameScene::Instance();
    const bool courseRun = scene != nullptr && (scene->InChampionshipMode || scene->InTimedMode);
    if (courseRun || GameScene::InMultiplayerGame()) GetGameObject()->SetActive(false);
}

void GolfHole::OnEnable() { StartLoopSound(); }

void GolfHole::OnDisable() { StopLoopSound(); }

bool GolfHole::FlagActive() const {
    const GameObject* pole = FlagPole.Get();
    return pole != nullptr && pole->ActiveSelf();
}

void GolfHole::SetFlagActive(bool active) {
    if (GameObject* pole = FlagPole.Get()) pole->SetActive(active);
    // The sound follows the requested state even for a cup without a pole.
    if (active)
        StartLoopSound();
    else
        StopLoopSound();
}

void GolfHole::StartLoopSound() {
    // Without a current hole, a sound name or a wind object in the scene the flag stays silent.
    if (!GameScene::CurrentHole || WindyFlagSound.empty() || WindObject::WindInstance() == nullptr) return;
    // OnEnable and SetFlagActive(true) can both arrive while the loop runs; a second start would
    // overwrite the handle and leave the first loop impossible to stop.
    if (Audio().IsPlaying(_loopSound)) return;
    _loopSound = Audio().PlayLoopFollowing(WindyFlagSound, GetTransform(), 1.0f);
}

void GolfHole::StopLoopSound() {
    if (Audio().IsPlaying(_loopSound)) Audio().Stop(_loopSound);
    _loopSound = SoundHandle();
}

}  // namespace qv
