#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "ballplay/BallPhysics.h"
#include "gameflow/GameFlowHooks.h"
#include "platform/audio/SoundHandle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/ResourceRef.h"
#include "platform/data/TemplateAsset.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace qv {

class GolfHole;
class SurfaceData;
class Terrain;
class TerrainBlock;
class Transform;
struct RaycastHit;

// The one ball of a hole scene. The engine's physics flies it and resolves its contacts; the ball
// corrects that where the game wants its own feel: the launch, wind in the air, its own bounce on
// surfaces that define one, trees, its own rolling on the ground and the rules that bring it to rest,
// water, out of bounds and the drop into the cup.
class GolfBall : public Behaviour {
public:
    using OnLaunchedDelegate = Event<>::Handler;
    using OnOutOfBoundsDelegate = Event<>::Handler;

    // Seconds between the samples of a recorded online shot.
    static constexpr float TIME_PER_UPDATE = 0.4f;
    // A ball this far below the lowest point of the terrain has left the island, whatever stands there.
    static constexpr float FALL_OUT_DEPTH = 5.0f;

    float MinStrength = 2.0f;
    float MaxStrength = 15.0f;
    float MaxPuttStrength = 5.0f;
    float MinShootPitch = 31.0f;
    float MaxShootPitch = 30.0f;
    std::string HitBallSound;
    std::string HitBallStrongSound;
    std::string HitBallWeakSound;
    std::string PuttSound;
    std::string PuttWeakSound;
    std::string BallRollSound;
    std::string TreePassSound;
    std::string BounceSound;
    std::string EnterHoleSound = "EnterHole";
    std::string EnterHoleFastSound = "SFX_Ball_Enter_Hole_Fast";
    float EnterHoldFastSpeed = 7.0f;
    float PassThroughEnergyLoss = 0.0f;
    float MinBounceSpeed = 2.0f;
    Ref<qv::Renderer> Renderer;
    Ref<GameObject> NonHighlightedBall;
    Ref<Transform> FakeShadow;
    Ref<SphereCollider> Collider;
    float RestSpeed = 0.5f;
    float MinTimeToRest = 0.5f;
    // The ball's look on night-time courses (a material file path); loaded only there.
    ResourceRef<Material> NightTimeMaterial = ResourceRef<Material>("ball/BallNight");
    ResourceRef<TemplateAsset> WaterShootFX;

    // Raised at the end of every launch; the game flow counts the stroke on it.
    static inline Event<>& OnLaunched = GameFlowHooks::BallLaunched;
    static inline Event<> OnOutOfBounds;

    const char* TypeName() const override { return "GolfBall"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(qv::Collider& other) override;
    void OnTriggerStay(qv::Collider& other) override;

    void Launch(Vector3 velocity, float strengthRatio, bool isPutting, bool isRiskyShot, bool fromReplay = false);
    void Reset();
    void ResetBallToLaunchPos();
    void MovePosition(Vector3 newPos);
    void StartEnteringHole(GolfHole* hole);
    void Rest(Transform* collider);
    void UpdateFlagVisibility();
    void OverrideCurrentBlock(TerrainBlock* block);
    Routine FallIntoWater();
    Routine DoOutOfBounds(bool checkSleeping);

    bool IsResting() const;
    bool CanAim() const;
    bool IsOutOfBounds() const { return _outOfBounds || _inWater; }
    bool InHole() const { return static_cast<bool>(_hole); }
    Rigidbody* RigidBody() const { return _rigid.Get(); }
    bool DoneFirstBounce() const { return _doneFirstBounce; }
    TerrainBlock* CurrentBlock() const;
    bool GotHole() const { return _gotHole; }

    // Read-outs for tests and tools.
    bool IsRolling() const { return _wasStuckLastFrame; }
    bool AtRest() const { return _atRest; }
    bool AtTee() const { return _atTee; }
    Vector3 PuttingVelocity() const { return _puttingVelocity; }
    Vector3 LaunchPos() const { return _launchPos; }
    const BallPhysics::RestTimers& Timers() const { return _timers; }

    // Every subscriber of the ball's own static event dropped (tests).
    static void ResetStatics();

private:
    void Dispatch();
    void RollStep();
    void FlightStep();
    void ExtraFrictionHold(const RaycastHit& hit, const SurfaceData& surface);
    void HoleApproach();
    void TreeEnter(qv::Collider& tree);
    bool TryTrunkDeflection(qv::Collider& tree);
    void ImpactEffect(Transform* touched);
    void BaseOutOfBounds();
    void CheckFallenOut();
    void PlaceBall(Vector3 position);
    void MoveShadow();
    void SpinAbout(Vector3 direction, float degrees);
    void PlaySound(const std::string& name, float volume = 1.0f) const;
    void RecordSample();
    void RecordShotEvent();
    void StopRollSound();
    float BallFriction() const;
    float GroundRadius() const;
    float RestCastRadius() const;
    float LowestTerrainY() const;
    bool IsOnLayer(const qv::Collider* collider, int layer) const;
    static bool Raining();
    static void CountLost(bool water, bool terrain);

    Ref<GolfHole> _hole;
    float _lastVelocity = 1.0f;
    Vector3 _puttingVelocity;
    Vector3 _velocity;
    float _yVel = 0.0f;
    float _launchTime = 0.0f;
    Vector3 _launchPos;
    Ref<Rigidbody> _rigid;
    Ref<SphereCollider> _collider;
    bool _inWater = false;
    bool _outOfBounds = false;
    bool _doneFirstBounce = false;
    Ref<Transform> _lastCollision;
    Ref<TerrainBlock> _lastBlock;
    Ref<TerrainBlock> _currentBlock;
    bool _wasStuckLastFrame = false;
    bool _movingOnGround = false;
    BallPhysics::RestTimers _timers;
    Vector3 _dirToHole;
    bool _gotHole = false;
    bool _atTee = true;
    bool _forceRest = false;
    SoundHandle _ballRollSound;
    bool _atRest = true;
    bool _isReplay = false;
    Vector3 _movingBlockLocalPos;
    Ref<ParticleSystem> _waterShootFX;
    int _lastSyncedShotDataIndex = -1;
    // The lowest point of the terrain when the stroke was played; infinite without terrain.
    float _terrainFloorY = std::numeric_limits<float>::infinity();

    EventId _terrainCreatedId = 0;
    // Layers by name, looked up when the ball wakes.
    int _editorOnlyLayer = -1;
    int _outOfBoundsLayer = -1;
    int _waterLayer = -1;
    int _treeLayer = -1;
    std::uint32_t _groundMask = 0;
    std::uint32_t _obstacleMask = 0;
};

}  // namespace qv
