#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/SoundHandle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

class Terrain;

// A hole's rain: drops falling on the island's cells with a splash where each lands, a looping rain
// sound, and the factors the ball and the aim apply while it rains. While it exists it is the scene's
// rain (RainInstance).
class RainObject : public Behaviour {
public:
    // Drops start this far above their ground point, and the ground is looked for down to this far below.
    static constexpr float DROP_HEIGHT = 30.0f;
    static constexpr float GROUND_SEARCH_DEPTH = 60.0f;
    // What a drop can land on.
    static constexpr const char* GROUND_LAYERS[] = {"Floor", "Default", "Water", "OOB", "EditorOnly"};

    // One drop point over a cell.
    struct SpawnData {
        Vector3 pos;             // x and z: the cell's centre; y: the ground once found
        bool hasGround = false;  // the ground has been looked for
        float SplashTime = 0.0f; // game time of the pending splash; the point is busy until then
    };

    float Strength = 7.0f;
    float TurbulenceScalar = 0.3f;
    float TurbulenceFrequency = 0.8f;
    float MinHeight = 0.0f;
    float MaxHeight = 3.0f;
    Ref<ParticleSystem> RainParticles;
    Ref<ParticleSystem> SplashParticles;
    float ParticleEmitFrequency = 3.0f;
    float SplashDelay = 0.7f;
    float ParticleHeightMin = 5.0f;
    float ParticleHeightMax = 9.0f;
    float FrictionScalar = 1.5f;
    float PuttingFrictionScalar = 1.4f;
    float BounceScalar = 0.4f;
    float InaccuracyScalar = 1.2f;
    float MaxInaccuracy = 3.0f;
    float PuttingStrengthScalar = 1.5f;
    std::string RainSound = "AMB_England_Rain";
    Ref<Terrain> TargetTerrain;

    // The rain of the loaded scene, or null.
    static RainObject* RainInstance() { return _rainInstance.Get(); }

    // The first point from `start` to the end of the list that is free at `now` (its splash lies
    // before now), or -1. The search does not wrap around.
    static int PickDropPoint(const std::vector<SpawnData>& points, int start, float now);
    // Takes the splashes due at `now` (oldest first) off the queue and returns where they land.
    static std::vector<Vector3> TakeDueSplashes(std::deque<SpawnData>& queue, float now);
    // The layer mask of GROUND_LAYERS; a name the project's layer table lacks adds nothing and is
    // reported once per rain object.
    static std::uint32_t GroundMask(const std::string& owner);

    const std::vector<SpawnData>& TerrainPositions() const { return _terrainPositions; }
    const std::deque<SpawnData>& PendingSplashes() const { return _splashParticles; }
    float NextEmitTime() const { return _nextEmitTime; }
    Vector3 Force() const { return _force; }
    SoundHandle LoopSound() const { return _loopSound; }

    const char* TypeName() const override { return "RainObject"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<RainObject> _rainInstance;

    void CheckFields();
    // One drop point per cell of the terrain's block objects.
    void GatherDropPoints();
    void OnTerrainEnabled(Terrain* terrain);
    void EmitDrop(float now);

    Vector3 _force;
    float _nextEmitTime = 0.0f;
    Ref<Terrain> _terrain;
    SoundHandle _loopSound;
    std::vector<SpawnData> _terrainPositions;
    std::deque<SpawnData> _splashParticles;
    std::uint32_t _groundMask = 0;
    EventId _terrainEnabledId = 0;
    bool _canEmit = true;
};

}  // namespace qv
