#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundHandle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/math/Vector3.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace qv {

class GameObject;
class HoleData;

// One cup of a hole scene: a trigger the ball drops into, with its flag pole. A cup that leads to a
// secret hole is only there in free play. The flag loops a windy sound while it is up on a windy hole.
class GolfHole : public Behaviour {
public:
    Ref<MeshFilter> DepthMaskMesh;
    Ref<MeshFilter> HoleMesh;
    Ref<GameObject> FlagPole;
    bool Initialized = false;
    std::vector<Vector3> OriginalHoleVerts;
    ResourceRef<TemplateAsset> OriginalPrefab;
    Ref<MeshRenderer> FlagRenderer;
    // The secret hole this cup leads to; none for the main cup.
    std::shared_ptr<HoleData> SecretHole;
    bool UnlocksAllHolesCheat = false;
    std::string WindyFlagSound;
    // Material files of the flag (FlagRenderer) and of the cup's liner (HoleMesh's renderer); an empty
    // path leaves that renderer's material as it is.
    ResourceRef<Material> FlagMaterial = ResourceRef<Material>("props/Flag");
    ResourceRef<Material> CupMaterial = ResourceRef<Material>("props/Cup");

    const char* TypeName() const override { return "GolfHole"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetFlagActive(bool active);
    // Whether the flag pole is shown (false without one).
    bool FlagActive() const;
    void StartLoopSound();
    void StopLoopSound();
    SoundHandle LoopSound() const { return _loopSound; }

private:
    SoundHandle _loopSound;
};

}  // namespace qv
