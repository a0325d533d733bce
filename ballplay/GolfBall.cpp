/*
 * Carries the ball through a stroke, from launch to rest, loss or cup. Launch hands a velocity to
 * the Rigidbody, and from then on Update picks one mover a frame: the cup approach, the ball's own
 * kinematic rolling, or flight under the engine. _wasStuckLastFrame is the switch between the last
 * two; contacts set it and RollStep renews it. Rest ends the movement and works out which block
 * the ball lies on. Water and out of bounds run as coroutines that bring the ball back to the
 * _launchPos and _lastBlock that Launch stored. Start must have found both physics components
 * before any of this acts.
 */
#include "ballplay/GolfBall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ballplay/GolfHole.h"
#include "foundation/MathHelper.h"
#include "foundation/TimeHelper.h"
#include "gameflow/CourseData.h"
#include "gameflow/EventLog.h"
#include "gameflow/GA.h"
#include "gameflow/GameData.h"
#include "gameflow/GameScene.h"
#include "gameflow/QualitySettingData.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "world/MovingBlock.h"
#include "world/RainObject.h"
#include "world/SurfaceData.h"
#include "world/SurfaceLookup.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainProp.h"
#include "world/TerrainRegion.h"
#include "world/TerrainTile.h"
#include "world/WindObject.h"

namespace qv {

namespace {

// Height is left out on purpose, so a ball falling straight down counts as standing still: (3, -9,
// 4) gives 5, and (0, -9, 0) gives 0.
float SpeedXZ(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

// A collider may sit on a child of its block, so the search climbs through the parents. Null means
// the object belongs to no block, and callers have to expect that.
TerrainBlock* BlockAbove(Transform* transform) {
    if (transform == nullptr) return nullptr;
    return transform->GetGameObject()->GetComponentInParent<TerrainBlock>(true);
}

// Null when the terrain, the block or the terrain's config is missing; callers treat that as
// ground without rules of its own.
SurfaceData* SurfaceOf(const Terrain* terrain, const TerrainBlock* block) {
    if (terrain == nullptr || block == nullptr || !terrain->TerrainConfig) return nullptr;
    return terrain->TerrainConfig->GetSurfaceDataFromIndex(block->TileIndex);
}

}  // namespace

void GolfBall::VisitFields(FieldVisitor& v) {
    v.Field("MinStrength", MinStrength);
    v.Field("MaxStrength", MaxStrength);
    v.Field("MaxPuttStrength", MaxPuttStrength);
    v.Field("MinShootPitch", MinShootPitch);
    v.Field("MaxShootPitch", MaxShootPitch);
    v.Field("HitBallSound", HitBallSound);
    v.Field("HitBallStrongSound", HitBallStrongSound);
    v.Field("HitBallWeakSound", HitBallWeakSound);
    v.Field("PuttSound", PuttSound);
    v.Field("PuttWeakSound", PuttWeakSound);
    v.Field("BallRollSound", BallRollSound);
    v.Field("TreePassSound", TreePassSound);
    v.Field("BounceSound", BounceSound);
    v.Field("EnterHoleSound", EnterHoleSound);
    v.Field("EnterHoleFastSound", EnterHoleFastSound);
    v.Field("EnterHoldFastSpeed", EnterHoldFastSpeed);
    v.Field("PassThroughEnergyLoss", PassThroughEnergyLoss);
    v.Field("MinBounceSpeed", MinBounceSpeed);
    v.Field("Renderer", Renderer);
    v.Field("NonHighlightedBall", NonHighlightedBall);
    v.Field("FakeShadow", FakeShadow);
    v.Field("Collider", Collider);
    v.Field("RestSpeed", RestSpeed);
    v.Field("MinTimeToRest", MinTimeToRest);
    v.Field("WaterShootFX", WaterShootFX);
    v.Field("NightTimeMaterial", NightTimeMaterial);
}

// Drops every listener at once, so whoever still wants the event has to subscribe again
// afterwards.
void GolfBall::ResetStatics() { OnOutOfBounds.Clear(); }

void GolfBall::Awake() {
    // Scene values the rules divide by or compare against: a bad one falls back to its default.
    auto checkPositive = [this](float& value, float fallback, const char* name) {
        // NaN and infinity fail the first test and 0 fails the second, so a RestSpeed of 0 becomes
        // 0.5 and a valid 0.3 is kept.
        if (std::isfinite(value) && value > 0.0f) return;
        Log::Warning("GolfBall " + Name() + ": " + name + " " + std::to_string(value) + " is not above 0; using " +
                     std::to_string(fallback));
        value = fallback;
    };
    checkPositive(RestSpeed, 0.5f, "RestSpeed");
    checkPositive(MinTimeToRest, 0.5f, "MinTimeToRest");
    checkPositive(MinBounceSpeed, 2.0f, "MinBounceSpeed");
    checkPositive(EnterHoldFastSpeed, 7.0f, "EnterHoldFastSpeed");
    // Both ends are allowed. TreeEnter multiplies the velocity by 1 minus the loss, so a loss of
    // 0.25 keeps 75 percent, while a value above 1 would turn the ball round.
    if (!std::isfinite(PassThroughEnergyLoss) || PassThroughEnergyLoss < 0.0f || PassThroughEnergyLoss > 1.0f) {
        Log::Warning("GolfBall " + Name() + ": PassThroughEnergyLoss " + std::to_string(PassThroughEnergyLoss) +
                     " is not between 0 and 1; using 0");
        PassThroughEnergyLoss = 0.0f;
    }

    // A terrain that finishes its build replaces the ground: the ball settles on the new one.
    _terrainCreatedId = Terrain::OnTerrainCreated.Add([this](Terrain*) { Reset(); });

    _editorOnlyLayer = LayerMask::NameToLayer("EditorOnly");
    _outOfBoundsLayer = LayerMask::NameToLayer("OutOfBounds");
    _waterLayer = LayerMask::NameToLayer("Water");
    _treeLayer = LayerMask::NameToLayer("Tree");
    // Ground rays see this one layer and nothing else, so a collider has to be on it for the ball
    // to settle, roll or pick a block there.
    _groundMask = LayerMask::GetMask({"EditorOnly"});
    _obstacleMask = LayerMask::GetMask({"Default", "Tree"});
}

void GolfBall::Start() {
    _rigid = GetComponent<Rigidbody>();
    _collider = GetComponent<SphereCollider>();
    if (!_rigid || !_collider) {
        Log::Error("GolfBall " + Name() + ": needs a Rigidbody and a SphereCollider on its object; it stays still");
        return;
    }
    // Collider supplies the radius and friction used by the helpers at the end; without one set in
    // the scene, the ball's own sphere serves.
    if (!Collider) Collider = _collider;

    // SpinAbout turns the ball's transform, and a child would turn with it. Once detached, the
    // shadow moves only when MoveShadow places it.
    if (Transform* shadow = FakeShadow.Get()) {
        shadow->SetParent(nullptr);
        if (!QualitySettingData::GetQualityInfo().EnableBallShadow) shadow->GetGameObject()->SetActive(false);
    }
    // Has to come after the components are found, since Reset does nothing without them.
    Reset();
    // The ball gets a copy of the night material, so changes made to it later do not reach the
    // shared one.
    if (GameScene::CurrentCourse && GameScene::CurrentCourse->IsNightTime && Renderer && NightTimeMaterial.HasPath()) {
        if (std::shared_ptr<Material> night = NightTimeMaterial.GetShared())
            Renderer->SetSharedMaterial(std::make_shared<Material>(*night));
    }
}

void GolfBall::OnDestroy() {
    // The listener captured this ball's pointer; left registered, the next finished terrain would
    // call into a destroyed object.
    Terrain::OnTerrainCreated.Remove(_terrainCreatedId);
    _terrainCreatedId = 0;
    StopRollSound();
}

bool GolfBall::IsResting() const {
    // While rolling, the body is kinematic and the real motion is in _puttingVelocity, so sleep
    // alone does not prove rest. The squared limit of 0.1 is a speed of about 0.32.
    return _rigid && _rigid->IsSleeping() && _puttingVelocity.SqrMagnitude() < 0.1f;
}

// The body also sleeps while the ball sinks in water, waits out of bounds or drops into the cup,
// so each of those states has to rule out aiming separately.
bool GolfBall::CanAim() const { return _rigid && _rigid->IsSleeping() && !_inWater && !_outOfBounds && !_hole; }

TerrainBlock* GolfBall::CurrentBlock() const { return _currentBlock.Get(); }

void GolfBall::OverrideCurrentBlock(TerrainBlock* block) { _currentBlock = block; }

// --- reset and placement ---

void GolfBall::Reset() {
    // The terrain listener can call this before Start has run; nothing happens then, and Start
    // makes the call itself later.
    if (!_rigid || !_collider) return;
    _atRest = true;
    // Marks that no stroke has been played, so _launchPos holds nothing useful:
    // ResetBallToLaunchPos refuses to act, and a sinking coroutine still running ends without
    // moving the ball.
    _atTee = true;
    _hole = nullptr;
    _gotHole = false;
    _isReplay = false;

    RaycastHit hit;
    const Vector3 pos = GetTransform()->Position();
    // The ray starts 10 above the ball and is 100 long, so it finds ground up to 90 below. The
    // ball then lies one radius above the hit, held still.
    if (Physics::Raycast(pos + Vector3::Up() * 10.0f, Vector3::Down(), hit, 100.0f, _groundMask)) {
        _rigid->Sleep();
        _rigid->SetIsKinematic(true);
        _rigid->SetUseGravity(false);
        PlaceBall(hit.Point + Vector3::Up() * GroundRadius());
        MoveShadow();
        _currentBlock = BlockAbove(hit.GetTransform());
    } else {
        // With no ground found, the ball is left to fall under gravity. _atRest stays true, so
        // CheckFallenOut does not count this drop as a lost ball.
        _rigid->SetIsKinematic(false);
        _rigid->SetUseGravity(true);
        _currentBlock = nullptr;
    }

    _rigid->SetVelocity(Vector3::Zero());
    _collider->SetEnabled(true);
    _wasStuckLastFrame = false;
    _puttingVelocity = Vector3::Zero();
    _inWater = false;
    _outOfBounds = false;
    _lastBlock = nullptr;
    if (GameObject* plain = NonHighlightedBall.Get()) plain->SetActive(false);
    if (Renderer) Renderer->SetEnabled(true);
    UpdateFlagVisibility();
}

void GolfBall::ResetBallToLaunchPos() {
    // Before the first launch after a Reset there is no stored position to return to.
    if (_atTee || !_rigid || !_collider) return;
    _atRest = true;
    PlaceBall(_launchPos);
    MoveShadow();
    _collider->SetEnabled(true);
    _rigid->SetVelocity(Vector3::Zero());
    _rigid->SetIsKinematic(true);
    _rigid->SetUseGravity(false);

    _inWater = false;
    _outOfBounds = false;
    // The block the stroke began on, not the one the ball was lost over, decides the surface rules
    // of the repeated stroke.
    _currentBlock = _lastBlock;
    _wasStuckLastFrame = false;
    _puttingVelocity = Vector3::Zero();
    _velocity = Vector3::Zero();
    _rigid->Sleep();

    // A moving block may have travelled since the stroke, so _launchPos can be out of date. The
    // local position saved by Rest puts the ball back on the same spot of the block: if the block
    // has moved 2 along x, the ball ends 2 further along x as well.
    if (TerrainBlock* block = _currentBlock.Get()) {
        if (MovingBlock* mover = block->GetComponent<MovingBlock>()) {
            GetTransform()->SetParent(mover->GetTransform(), true);
            GetTransform()->SetLocalPosition(_movingBlockLocalPos);
        }
    }
    UpdateFlagVisibility();
}

void GolfBall::MovePosition(Vector3 newPos) {
    if (!_rigid || !_collider) return;
    PlaceBall(newPos);
    MoveShadow();
    _collider->SetEnabled(true);
    _rigid->SetVelocity(Vector3::Zero());
    _rigid->SetIsKinematic(true);
    _rigid->SetUseGravity(false);
    _inWater = false;
    _outOfBounds = false;
    _currentBlock = _lastBlock;
    _wasStuckLastFrame = false;
    _puttingVelocity = Vector3::Zero();
    _velocity = Vector3::Zero();
    _rigid->Sleep();
    // Tells a FallIntoWater still running to stop and leave the ball here; without it, that
    // coroutine would finish by sending the ball back to the launch position.
    _forceRest = true;
    _gotHole = false;
    _hole = nullptr;
    _atRest = true;
}

void GolfBall::UpdateFlagVisibility() {
    const TerrainBlock* block = _currentBlock.Get();
    // The flag is hidden only while the ball lies on CutGrass; with no known block it is shown.
    const bool show = !(block != nullptr && block->SurfaceType == TerrainTile::CutGrass);
    if (GameScene* scene = GameScene::Instance())
        scene->SetFlagActive(show);
    else if (GameFlowHooks::SetFlagsActive)
        GameFlowHooks::SetFlagsActive(show);
}

// --- launch ---

void GolfBall::Launch(Vector3 velocity, float strengthRatio, bool isPutting, bool isRiskyShot, bool fromReplay) {
    if (!_rigid || !_collider) return;
    // A NaN let through here would spread from the velocity to the position, and comparisons with
    // it would then fail in every later rule.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        Log::Warning("GolfBall " + Name() + ": a launch velocity that is not finite is refused");
        return;
    }
    // Rest may have parented the ball to a moving block. It has to be let go, keeping its world
    // position, before that position is stored as _launchPos, or the block would drag the ball
    // along in flight.
    GetTransform()->SetParent(nullptr, true);
    _lastSyncedShotDataIndex = -1;
    // Online strokes are recorded and replayed here once online matches exist.
    if (GameScene::InOnlineGame) _isReplay = fromReplay;

    _doneFirstBounce = false;
    _atTee = false;
    _atRest = false;
    // A MovePosition made while no ball was sinking leaves this flag set; carried into the new
    // stroke, it would end the next FallIntoWater early and leave the ball in the water.
    _forceRest = false;
    _timers = BallPhysics::RestTimers();

    // Rest and the resets leave the body asleep, and the resets also make it kinematic and free of
    // gravity. All of that is undone before the velocity is given, so that the engine can act on
    // it.
    _rigid->WakeUp();
    _rigid->SetIsKinematic(false);
    _rigid->SetUseGravity(true);
    _rigid->SetVelocity(velocity);

    _launchTime = Time::Now();
    _launchPos = GetTransform()->Position();
    // Measured once a stroke: the ground does not move under a flying ball.
    _terrainFloorY = LowestTerrainY();
    // Stored before the ball moves, because _currentBlock changes at the next Rest while a lost
    // ball still needs the block it started from.
    _lastBlock = _currentBlock;
    _puttingVelocity = Vector3::Zero();
    _velocity = velocity;

    const bool weak = strengthRatio < 0.5f;
    bool overridePlayed = false;
    TerrainBlock* block = _currentBlock.Get();
    const SurfaceData* surface = SurfaceLookup::FromBlock(block);
    if (surface != nullptr) {
        // On such ground the ball does not enter flight at all: the body turns kinematic again,
        // _puttingVelocity takes over the speed, and the next Update goes straight to RollStep.
        if (surface->StickToSurface) {
            _wasStuckLastFrame = true;
            _rigid->SetIsKinematic(true);
            _puttingVelocity = velocity;
        }
        PlaySound(surface->ShootSound);
        // The weak override needs a weak stroke that is not risky and a name to play. With a
        // strength of 0.3, no risk and an empty weak override, the normal override is tried; if
        // that is empty too, overridePlayed stays false and the ball's own sounds follow below.
        if (isRiskyShot || !weak || surface->HitBallWeakSoundOverride.empty()) {
            const std::string& name = isRiskyShot ? surface->HitBallStrongSoundOverride : surface->HitBallSoundOverride;
            if (!name.empty()) {
                PlaySound(name);
                overridePlayed = true;
            }
        } else {
            PlaySound(surface->HitBallWeakSoundOverride);
            overridePlayed = true;
        }
        if (const Terrain* terrain = SurfaceLookup::FindTerrain(block)) {
            if (ParticleSystem* fx = terrain->GetShootFxForSurface(block->TileIndex)) {
                fx->GetTransform()->SetPositionAndRotation(_launchPos, Quaternion::LookRotation(velocity));
                fx->Play();
            }
        }
        if (!isPutting && Raining() && WaterShootFX.HasPath()) {
            // The splash is created at the first full stroke in rain and reused for later ones.
            if (!_waterShootFX) {
                if (GameObject* fx = Instantiate(WaterShootFX.Path())) _waterShootFX = fx->GetComponent<ParticleSystem>();
            }
            if (ParticleSystem* fx = _waterShootFX.Get()) {
                fx->GetTransform()->SetPositionAndRotation(_launchPos, Quaternion::LookRotation(velocity));
                fx->Play();
            }
        }
    }
    // The order of tests differs from the surface overrides: here weakness comes before risk, so a
    // weak risky shot plays HitBallWeakSound if there is one, and the strong sound is left for
    // strokes of 0.5 and above or for when no weak sound is set.
    if (!overridePlayed) {
        if (isPutting)
            PlaySound(weak && !PuttWeakSound.empty() ? PuttWeakSound : PuttSound);
        else if (weak && !HitBallWeakSound.empty())
            PlaySound(HitBallWeakSound);
        else
            PlaySound(isRiskyShot ? HitBallStrongSound : HitBallSound);
    }

    // The yaw is 0 along +z and 90 along +x; a velocity of (5, 2, 5) is logged as 45.
    EventLog::Write(EventLog::Entry("launch")
                        .Vector("velocity", velocity)
                        .Number("strength", strengthRatio)
                        // The aim's heading, so a log shows where each stroke was pointed.
                        .Number("yaw", Mathf::Atan2(velocity.x, velocity.z) * Mathf::Rad2Deg)
                        .Bool("putt", isPutting)
                        .Bool("risky", isRiskyShot));
    // Raised last, so listeners find the ball awake, its launch position stored and its speed set.
    OnLaunched.Invoke();
}

// --- per frame ---

void GolfBall::Update() {
    if (!_rigid || !_collider) return;
    Dispatch();
    // A ball resting on a moving block is carried by its parent, so the shadow has to follow it
    // even then.
    if (!IsResting() || GetTransform()->Parent() != nullptr) MoveShadow();
    // Cleared after Dispatch, not before: contacts set it between frames, and FlightStep has to
    // read it first to keep wind off a ball that touches something.
    _movingOnGround = false;
    // Kept for the contact handlers. By the time OnCollisionEnter runs, the engine may have
    // changed the body's velocity, and the bounce needs the one from before the impact.
    _velocity = _rigid->Velocity();
}

void GolfBall::Dispatch() {
    // Once a hole is set, neither rolling nor flight runs. After the ball is sunk nothing moves it
    // here until Reset or MovePosition clears _hole.
    if (_hole) {
        if (!_gotHole) HoleApproach();
        return;
    }
    if (_wasStuckLastFrame)
        RollStep();
    else
        FlightStep();
    CheckFallenOut();
}

void GolfBall::FlightStep() {
    const float dt = Time::DeltaTime();
    const Vector3 v = _rigid->Velocity();
    const Vector3 pos = GetTransform()->Position();
    RaycastHit hit;
    // Skipped while the ball rises, so a launch is not caught by the ground it leaves. From 1
    // above the centre, a length of 1.15 reaches just 0.15 below it.
    if (v.y <= 0.0f && Physics::Raycast(pos + Vector3::Up(), Vector3::Down(), hit, 1.15f, _groundMask)) {
        const SurfaceData* surface = SurfaceLookup::FromCollider(hit.GetCollider());
        if (surface != nullptr && surface->RollExtraFriction > 0.0f) ExtraFrictionHold(hit, *surface);
    } else {
        // In the air the ball turns 100 degrees for each unit of ground covered: 10 units a second
        // for 0.02 seconds gives 20 degrees.
        const float speed = SpeedXZ(v);
        if (speed > Mathf::Epsilon) SpinAbout(Flat(v), 100.0f * speed * dt);
    }
    // Rolling has to start with fresh timers and no speed left from an earlier roll, so both are
    // wiped in each flight frame.
    _timers = BallPhysics::RestTimers();
    _puttingVelocity = Vector3::Zero();

    if (!_movingOnGround && !IsResting()) {
        if (const WindObject* wind = WindObject::WindInstance()) {
            // Wind is asked for by height above the launch point, not above the ground; a ball
            // below its launch point counts as height 0. The result is added straight to the
            // velocity, already fitted to the frame by dt.
            const float height = std::max(0.0f, GetTransform()->Position().y - _launchPos.y);
            const Vector3 gust = wind->GetResolvedWind(wind->GetWindStrength(true), height, dt);
            _rigid->SetVelocity(_rigid->Velocity() + gust);
        }
    }
}

void GolfBall::ExtraFrictionHold(const RaycastHit& hit, const SurfaceData& surface) {
    // Pins the ball to the ground so that it cannot hop, then slows it without changing its
    // direction until it is slow enough for Rest.
    Vector3 pos = GetTransform()->Position();
    pos.y = hit.Point.y + GroundRadius();
    _rigid->MovePosition(pos);
    PlaceBall(pos);

    float extra = surface.RollExtraFriction;
    // Rain scales the extra friction, with the putting scalar on sticky ground, and the cap holds
    // it at 1: 0.8 times 1.5 gives 1, not 1.2.
    if (const RainObject* rain = RainObject::RainInstance())
        extra = std::min(1.0f, extra * (surface.StickToSurface ? rain->PuttingFrictionScalar : rain->FrictionScalar));
    const Vector3 v = _rigid->Velocity();
    const float speed = BallPhysics::HoldSpeed(v.Magnitude(), extra, Time::DeltaTime());
    _rigid->SetVelocity(MathHelper::SetVectorLength(v, speed));
    if (speed <= RestSpeed) Rest(hit.GetTransform());
}

void GolfBall::RollStep() {
    const float dt = Time::DeltaTime();
    // Set again below only if ground with a surface is found under the ball. Each way of losing
    // the ground therefore ends this frame with the flag down, which is what the closing steps
    // test.
    _wasStuckLastFrame = false;
    bool rested = false;

    if (!(_rigid->IsSleeping() && _puttingVelocity.SqrMagnitude() <= Mathf::Epsilon)) {
        BallPhysics::AdvanceRestTimers(_timers, SpeedXZ(_puttingVelocity), RestSpeed, dt);
        const Vector3 oldPos = GetTransform()->Position();
        RaycastHit ground;
        // The ray starts 1 above the ball and reaches 1 below it; ground that drops away further
        // than that ends the roll and gives the ball back to the engine.
        if (Physics::Raycast(oldPos + Vector3::Up(), Vector3::Down(), ground, 2.0f, _groundMask)) {
            const Vector3 step = _puttingVelocity * dt;
            Vector3 next(oldPos.x + step.x, 0.0f, oldPos.z + step.z);

            RaycastHit obstacle;
            const float stepLength = step.Magnitude();
            // The ray is as long as this frame's step and ignores the ball's own collider. A
            // standing ball has no direction to test. A hit turns the velocity only; `next`
            // already holds the step for this frame.
            if (stepLength > 0.0f &&
                Physics::Raycast(oldPos + Vector3(0.0f, 0.1f, 0.0f), _puttingVelocity.Normalized(), obstacle, stepLength,
                                 _obstacleMask, QueryTriggerInteraction::UseGlobal, _collider.Get()))
                _puttingVelocity = MathHelper::Vector3Deflect(_puttingVelocity, obstacle.Normal);

            next.y = ground.Point.y + GroundRadius();
            _rigid->MovePosition(next);
            PlaceBall(next);

            const Vector3 moved = next - oldPos;
            // Rolling turns the ball 200 degrees for each unit moved, so 0.1 units give 20
            // degrees.
            SpinAbout(moved, 200.0f * moved.Magnitude());
            _lastCollision = ground.GetTransform();

            TerrainBlock* block = BlockAbove(ground.GetTransform());
            const Terrain* terrain = SurfaceLookup::FindTerrain(block);
            const SurfaceData* surface = SurfaceOf(terrain, block);
            if (surface != nullptr) {
                _wasStuckLastFrame = true;
                // The body is not yet kinematic in the first frame after a contact, so the
                // engine's speed is taken over then. In later frames _puttingVelocity leads and
                // must not be overwritten.
                if (!_rigid->IsKinematic()) _puttingVelocity = _rigid->Velocity();
                if (surface->Material) {
                    float rainScalar = 1.0f;
                    const RainObject* rain = RainObject::RainInstance();
                    if (rain != nullptr)
                        rainScalar = surface->StickToSurface ? rain->PuttingFrictionScalar : rain->FrictionScalar;
                    const float friction = BallPhysics::RollFriction(surface->Material->DynamicFriction, BallFriction(),
                                                                     rain != nullptr, rainScalar);
                    const float speed = BallPhysics::RollSpeed(_puttingVelocity.Magnitude(), friction, dt);
                    _puttingVelocity = MathHelper::SetVectorLength(_puttingVelocity, speed);
                    // AdvanceRestTimers ran with the speed before friction. A ball that friction
                    // brings to a full stop gets this frame credited to both timers on top of
                    // that, so it comes to rest sooner.
                    if (speed == 0.0f) {
                        _timers.TimeAtRestSpeed += dt;
                        _timers.TimeAtStop += dt;
                    }
                }
                // From here the engine no longer moves the ball. The velocity is still written to
                // the body, because Update, the triggers and the cup entry read it from there.
                _rigid->SetIsKinematic(true);
                _rigid->SetVelocity(_puttingVelocity);
            }

            const Vector3 normal = ground.Normal;
            // Added after friction, so a ball braked to 0 on a slope starts moving again unless
            // RollingRests stops it just below.
            _puttingVelocity = _puttingVelocity + BallPhysics::SlopeGain(normal, Physics::Gravity(), dt);

            // A block with a Filter does not count as moving here, even if it has a MovingBlock.
            const bool onMovingBlock = block != nullptr && !block->Filter && block->GetComponent<MovingBlock>() != nullptr;
            if (BallPhysics::RollingRests(normal.y, _timers, MinTimeToRest, onMovingBlock)) {
                Rest(ground.GetTransform());
                rested = true;
            }
        }
    }

    if (!BallRollSound.empty()) {
        // Rest clears the flag too, so the loop stops both when the ball comes to rest and when it
        // leaves the ground. The playing check keeps the loop from being started anew each frame.
        if (_wasStuckLastFrame) {
            if (!Audio().IsPlaying(_ballRollSound)) _ballRollSound = Audio().PlayLoopFollowing(BallRollSound, GetTransform());
        } else {
            StopRollSound();
        }
    }

    // The ball rolled off its ground without resting. Unless it has practically stopped, the
    // engine takes it back with the speed it had, and _puttingVelocity is emptied so that
    // IsResting does not see motion that has ended.
    if (!_wasStuckLastFrame && !rested) {
        if (IsResting()) {
            Rest(_lastCollision.Get());
        } else {
            _rigid->SetIsKinematic(false);
            _rigid->WakeUp();
            _rigid->SetVelocity(_puttingVelocity);
            _puttingVelocity = Vector3::Zero();
        }
    }
}

void GolfBall::CheckFallenOut() {
    // Content puts out-of-bounds colliders round every island, but a gap in them must not lose the ball
    // for good: far under the lowest ground it is out of bounds all the same.
    if (_inWater || _outOfBounds || _isReplay || _atRest) return;
    // The floor is infinite when no block had a mesh to measure, and the check is then skipped
    // instead of losing every ball.
    if (!std::isfinite(_terrainFloorY) || GetTransform()->Position().y >= _terrainFloorY - FALL_OUT_DEPTH) return;
    CountLost(false, false);
    RecordSample();
    StartCoroutine(DoOutOfBounds(false));
}

float GolfBall::LowestTerrainY() const {
    // Vertices are stored relative to their mesh, so each goes through its transform to get a
    // world height. Infinity survives as the answer if no block has a mesh, and CheckFallenOut
    // relies on that.
    float lowest = Mathf::Infinity;
    for (TerrainBlock* block : FindObjectsOfType<TerrainBlock>()) {
        const MeshCollider* hits = block->MeshHits.Get();
        if (hits == nullptr || !hits->SharedMesh()) continue;
        const Transform* transform = hits->GetTransform();
        for (const Vector3& vertex : hits->SharedMesh()->Vertices)
            lowest = std::min(lowest, transform->TransformPoint(vertex).y);
    }
    return lowest;
}

// --- contacts ---

void GolfBall::OnCollisionEnter(const Collision& collision) {
    if (!_rigid || !_collider) return;
    _lastCollision = collision.GetTransform();
    _movingOnGround = true;
    // A ball already lost must not be counted again or bounce while its coroutine brings it back.
    if (_outOfBounds || _inWater) return;
    ImpactEffect(collision.GetTransform());

    // A ball on its way into the cup has finished its stroke; a pond beside the cup cannot take it back.
    if (!_hole && IsOnLayer(collision.GetCollider(), _waterLayer) && !_isReplay) {
        // No CountLost here, unlike the out-of-bounds paths: FallIntoWater counts the loss itself.
        RecordSample();
        StartCoroutine(FallIntoWater());
    }

    if (_wasStuckLastFrame) return;
    // For the first 0.1 seconds the ball may still touch the ground it was struck from, and a
    // bounce there would spoil the launch.
    if (!(Time::Now() > _launchTime + 0.1f)) return;

    // The volume follows the falling speed before the impact: 5 gives half volume, 10 or more
    // gives full.
    if (_velocity.y < 0.0f) {
        PlaySound(BounceSound, Mathf::InverseLerp(0.0f, 10.0f, -_velocity.y));
        _doneFirstBounce = true;
    }

    // The first contact whose surface has a bounciness above 0 decides the bounce and the rest are
    // ignored. If there is none, the engine's own result stands.
    for (const ContactPoint& contact : collision.Contacts) {
        const SurfaceData* surface = SurfaceLookup::FromCollider(contact.OtherCollider.Get());
        if (surface == nullptr || !(surface->Bounciness > 0.0f)) continue;
        float bounciness = surface->Bounciness;
        if (const RainObject* rain = RainObject::RainInstance()) bounciness *= rain->BounceScalar;
        RaycastHit hit;
        // The ground's normal is read by a ray from 0.3 above the contact point, as a contact's
        // own normal can lean when the ball meets an edge. It serves only when the ray finds
        // nothing.
        const Vector3 normal =
            Physics::Raycast(contact.Point + Vector3::Up() * 0.3f, Vector3::Down(), hit, 2.0f, _groundMask)
                ? hit.Normal
                : contact.Normal;
        _rigid->SetVelocity(BallPhysics::OwnBounce(_velocity, normal, bounciness, surface->BounceAngleLoss));
        break;
    }
}

void GolfBall::OnCollisionStay(const Collision& collision) {
    if (!_rigid || !_collider) return;
    if (Time::Now() < _launchTime + 0.1f) return;
    // Each physics step decides anew whether the ball rolls, so a ball that no longer meets the
    // conditions goes back to flight.
    _wasStuckLastFrame = false;
    _movingOnGround = true;

    Vector3 normalSum;
    float frictionSum = 0.0f;
    const Terrain* terrain = nullptr;
    for (const ContactPoint& contact : collision.Contacts) {
        normalSum = normalSum + contact.Normal;
        const qv::Collider* other = contact.OtherCollider.Get();
        // Only ground of the terrain takes the ball into the own rolling; on anything else (the base
        // under an island, a prop) the engine keeps it and the rest rules below apply.
        const TerrainBlock* block = _wasStuckLastFrame ? nullptr : SurfaceLookup::FindBlock(other);
        if (block != nullptr) {
            if (terrain == nullptr) terrain = SurfaceLookup::FindTerrain(block);
            const SurfaceData* surface = SurfaceOf(terrain, block);
            const Vector3 v = _rigid->Velocity();
            // A slow ball starts rolling on any block; on sticky ground a small vertical speed is
            // enough. With a MinBounceSpeed of 2, a velocity of (6, -1, 0) rolls on sticky ground
            // but stays with the engine elsewhere, its total being about 6.1.
            if (v.Magnitude() < MinBounceSpeed ||
                (std::abs(v.y) < MinBounceSpeed && surface != nullptr && surface->StickToSurface))
                _wasStuckLastFrame = true;
        }
        // A contact without a material adds nothing but still counts in the mean: one of 0.6 and
        // one without give 0.3.
        if (other != nullptr && other->SharedMaterial()) frictionSum += other->SharedMaterial()->DynamicFriction;
    }

    if (_wasStuckLastFrame) {
        // The next Update rolls on from this speed. A body reporting 0 leaves the earlier rolling
        // speed as it is.
        if (_rigid->Velocity().Magnitude() > 0.0f) _puttingVelocity = _rigid->Velocity();
        return;
    }
    const int count = collision.ContactCount();
    // The means below divide by the count.
    if (count == 0) return;
    const Vector3 meanNormal = normalSum / static_cast<float>(count);
    const float meanFriction = frictionSum / static_cast<float>(count);
    // Low friction leaves the speed to the engine, and only horizontal speed decides about rest.
    // For a unit normal, a y above 0.3 means a slope of less than about 72 degrees, so a ball
    // leaning on a wall does not rest there.
    if (meanFriction <= 0.5f) {
        if (meanNormal.y > 0.3f && SpeedXZ(_rigid->Velocity()) < RestSpeed) Rest(collision.GetTransform());
        return;
    }
    // Damped on the game clock's step once per physics step, so a higher frame rate damps a little
    // differently; the feel was tuned that way.
    const Vector3 v = BallPhysics::ContactDamp(_rigid->Velocity(), meanFriction, TimeHelper::GameTime.DeltaTime,
                                               Time::Now() - _launchTime);
    _rigid->SetVelocity(v);
    if (meanNormal.y > 0.3f && v.Magnitude() < RestSpeed) Rest(collision.GetTransform());
}

void GolfBall::ImpactEffect(Transform* touched) {
    if (touched == nullptr) return;
    if (TerrainBlock* block = BlockAbove(touched)) {
        const Terrain* terrain = SurfaceLookup::FindTerrain(block);
        if (terrain == nullptr) return;
        if (ParticleSystem* fx = terrain->GetImpactFxForSurface(block->TileIndex)) {
            fx->GetTransform()->SetPositionAndRotation(GetTransform()->Position(),
                                                       Quaternion::LookRotation(Vector3::Up()));
            // Clearing first removes particles of the last impact, so a quick second bounce shows
            // a fresh burst.
            fx->Clear();
            fx->Play();
        }
        if (const SurfaceData* surface = SurfaceLookup::FromBlock(block)) PlaySound(surface->ImpactSound);
        return;
    }
    // The collider may be on the prop itself or one level below it; no deeper nesting is searched.
    TerrainProp* prop = touched->GetGameObject()->GetComponent<TerrainProp>();
    if (prop == nullptr && touched->Parent() != nullptr) prop = touched->Parent()->GetGameObject()->GetComponent<TerrainProp>();
    if (prop != nullptr) prop->PlayBounce(GetTransform()->Position(), _rigid->Velocity());
}

// --- triggers ---

void GolfBall::OnTriggerEnter(qv::Collider& other) {
    if (!_rigid || !_collider) return;
    if (IsOnLayer(&other, _treeLayer)) {
        // Only horizontal speed counts, so a ball dropping straight down through a tree is neither
        // slowed nor turned.
        if (SpeedXZ(_rigid->Velocity()) > 0.0f) TreeEnter(other);
        return;
    }
    // Trees, handled above, still affect a replayed ball, but losses and the hole are not
    // triggered from here.
    if (_isReplay) return;
    if (IsOnLayer(&other, _outOfBoundsLayer)) {
        CountLost(false, false);
        RecordSample();
        // The ball is still moving, so the routine is told not to wait for sleep.
        StartCoroutine(DoOutOfBounds(false));
        return;
    }
    if (GolfHole* hole = other.GetComponent<GolfHole>()) StartEnteringHole(hole);
}

void GolfBall::OnTriggerStay(qv::Collider& other) {
    if (!_rigid || !_collider) return;
    // On entering the tree's trigger the ball may still be clear of the trunk, so the deflection
    // is tried again for as long as it stays inside. The energy loss is taken on entry only.
    if (IsOnLayer(&other, _treeLayer) && SpeedXZ(_rigid->Velocity()) > 0.0f) TryTrunkDeflection(other);
}

void GolfBall::TreeEnter(qv::Collider& tree) {
    // A ball turned by the trunk loses no pass-through energy in addition. Otherwise the prop
    // scales the loss: 0.3 with a scalar of 0.5 gives 0.15, and 85 percent of the speed is left.
    if (TryTrunkDeflection(tree)) return;
    float loss = PassThroughEnergyLoss;
    if (TerrainProp* prop = tree.GetComponentInParent<TerrainProp>()) {
        loss *= prop->PassTroughEnergyLossScalar;
        prop->PlayImpact(GetTransform()->Position(), _rigid->Velocity());
    }
    _rigid->SetVelocity(_rigid->Velocity() * (1.0f - loss));
    GA::ClippedTree();
    PlaySound(TreePassSound);
}

bool GolfBall::TryTrunkDeflection(qv::Collider& tree) {
    Vector3 velocity = _rigid->Velocity();
    const Vector3 ballPos = GetTransform()->Position();
    // TrunkDeflect rewrites the local velocity, which reaches the body only on Deflected.
    // MovingAway shakes the prop but returns false, so TreeEnter still takes its energy loss.
    switch (BallPhysics::TrunkDeflect(tree.GetTransform()->Position(), ballPos, velocity)) {
        case BallPhysics::TrunkResult::Miss:
            return false;
        case BallPhysics::TrunkResult::MovingAway:
            if (TerrainProp* prop = tree.GetComponentInParent<TerrainProp>()) prop->PlayBounce(ballPos, velocity);
            return false;
        case BallPhysics::TrunkResult::Deflected:
            _rigid->SetVelocity(velocity);
            PlaySound(BounceSound, Mathf::InverseLerp(10.0f, 0.0f, velocity.Magnitude()));
            return true;
    }
    return false;
}

// --- rest ---

void GolfBall::Rest(Transform* collider) {
    if (!_rigid || !_collider) return;
    // A first answer from the touched object alone; the sphere cast below may replace it, since a
    // ball can lie across several blocks.
    _currentBlock = BlockAbove(collider);
    if (!_outOfBounds && !_isReplay && collider != nullptr && collider->GetGameObject()->Layer() == _outOfBoundsLayer)
        BaseOutOfBounds();

    const Vector3 pos = GetTransform()->Position();
    // The cast starts 1 above the ball and sweeps 3 down, gathering all the ground under its
    // width, not just the point below the centre.
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll(pos + Vector3::Up(), RestCastRadius(), Vector3::Down(), 3.0f, _groundMask);
    const Terrain* terrain = SurfaceLookup::FindTerrain(_currentBlock.Get());

    // Both lists get one entry per hit, in the same order, so the index chosen from the priorities
    // also finds the block. Hits without a surface keep their place with NO_SURFACE.
    std::vector<int> priorities;
    std::vector<TerrainBlock*> blocks;
    priorities.reserve(hits.size());
    blocks.reserve(hits.size());
    for (const RaycastHit& hit : hits) {
        // Without a collider of its own, the rest takes the first ground the cast finds.
        if (collider == nullptr) collider = hit.GetTransform();
        if (!_outOfBounds && !_isReplay && hit.Normal.y > 0.3f && collider != nullptr &&
            collider->GetGameObject()->Layer() == _outOfBoundsLayer)
            BaseOutOfBounds();
        TerrainBlock* block = BlockAbove(hit.GetTransform());
        const SurfaceData* surface = SurfaceOf(terrain, block);
        blocks.push_back(block);
        priorities.push_back(surface != nullptr ? surface->RestPriority : BallPhysics::NO_SURFACE);
    }
    const int chosen = BallPhysics::PickRestHit(priorities);
    // A negative index means no hit was usable, and the block found from the touched object stays.
    if (chosen >= 0) _currentBlock = blocks[static_cast<size_t>(chosen)];

    if (!_rigid->IsSleeping()) RecordSample();
    // Rest can be called again for a ball already lying still. The old value, read before the flag
    // is set, limits the log entry, the landing report and the flag update to the first time.
    const bool wasAtRest = _atRest;
    _atRest = true;
    _rigid->Sleep();
    _wasStuckLastFrame = false;
    _puttingVelocity = Vector3::Zero();

    TerrainBlock* block = _currentBlock.Get();
    if (!wasAtRest)
        EventLog::Write(EventLog::Entry("rest").Vector("position", GetTransform()->Position()).Int(
            "tile", block != nullptr ? block->TileIndex : -1));

    if (block != nullptr) {
        if (MovingBlock* mover = block->GetComponent<MovingBlock>()) {
            // Parenting makes the ball ride along with the block. The local position is kept for
            // ResetBallToLaunchPos, which needs it when the next stroke is lost.
            GetTransform()->SetParent(mover->GetTransform(), true);
            _movingBlockLocalPos = GetTransform()->LocalPosition();
        }
        if (block->SurfaceType == TerrainTile::OutOfBounds && !_inWater && !_outOfBounds) {
            CountLost(false, true);
            if (_isReplay) return;
            RecordSample();
            StartCoroutine(DoOutOfBounds(true));
            return;
        }
    }

    if (collider != nullptr && !_inWater && !_outOfBounds) {
        // Regions are looked for under the root of the touched object. The first polygon holding
        // the ball decides, and the break keeps overlapping regions from counting the loss twice.
        for (TerrainRegion* region : collider->Root()->GetGameObject()->GetComponentsInChildren<TerrainRegion>()) {
            if (!region->PointInPolygon(GetTransform()->Position())) continue;
            if (_isReplay) break;
            CountLost(false, true);
            RecordSample();
            StartCoroutine(DoOutOfBounds(true));
            break;
        }
    }

    if (block != nullptr && !wasAtRest) {
        if (GameScene* scene = GameScene::Instance())
            if (scene->GameData) scene->GameData->LandOnSurface(block->SurfaceType);
        UpdateFlagVisibility();
    }
}

void GolfBall::BaseOutOfBounds() {
    CountLost(false, false);
    RecordSample();
    // Rest calls this before it puts the body to sleep, so the routine has to wait for that.
    StartCoroutine(DoOutOfBounds(true));
}

// --- water, out of bounds, hole ---

Routine GolfBall::FallIntoWater() {
    CountLost(true, false);
    // Blocks aiming, further contacts and the fallen-out check until the ball is back.
    _inWater = true;
    RecordShotEvent();
    EventLog::Write(EventLog::Entry("water"));
    // The engine has to let go completely, collider included, or the water's surface would hold up
    // the ball that the loop below lowers by hand.
    _rigid->Sleep();
    _rigid->SetIsKinematic(true);
    _rigid->SetUseGravity(false);
    _collider->SetEnabled(false);
    _atRest = true;
    StopRollSound();

    Vector3 sink = GetTransform()->Position();
    const float startY = sink.y;
    while (true) {
        // Sinks 1 unit a second, so the ball returns after about a second. The test comes before
        // the move: if Reset or MovePosition has placed the ball meanwhile, the loop ends without
        // overwriting the new position.
        if (sink.y <= startY - 1.0f || _atTee || _forceRest) {
            if (_forceRest)
                _forceRest = false;
            else
                ResetBallToLaunchPos();
            co_return;
        }
        sink.y -= Time::DeltaTime();
        PlaceBall(sink);
        MoveShadow();
        co_await NextFrame();
    }
}

Routine GolfBall::DoOutOfBounds(bool checkSleeping) {
    // A ball already on its way into the cup is not taken back.
    if (_hole) co_return;
    _outOfBounds = true;
    _atRest = true;
    RecordShotEvent();
    EventLog::Write(EventLog::Entry("out_of_bounds"));
    // The body may disappear during the wait, hence the check on each pass.
    if (checkSleeping)
        while (_rigid && !_rigid->IsSleeping()) co_await NextFrame();
    // Listeners hear of the loss half a second before the ball jumps back.
    OnOutOfBounds.Invoke();
    const float start = Time::Now();
    while (Time::Now() < start + 0.5f) co_await NextFrame();
    ResetBallToLaunchPos();
}

void GolfBall::StartEnteringHole(GolfHole* hole) {
    // The first hole entered wins; later triggers cannot replace it or restart the approach.
    if (hole == nullptr || _hole || !_rigid || !_collider) return;
    _hole = hole;
    if (GameObject* plain = NonHighlightedBall.Get()) plain->SetActive(true);
    if (Renderer) Renderer->SetEnabled(false);
    PlaySound(_velocity.Magnitude() <= EnterHoldFastSpeed ? EnterHoleSound : EnterHoleFastSound);
    RecordShotEvent();
    _atRest = true;
    StopRollSound();

    const Vector3 v = _rigid->Velocity();
    _lastVelocity = SpeedXZ(v);
    // Both speeds take the direction and sinking speed of this entry, so nothing of an earlier one
    // steers the spin.
    _dirToHole = hole->GetTransform()->Position() - GetTransform()->Position();
    // The sinking speed is kept as a positive amount: a fall of -3 is stored as 3.
    _yVel = std::abs(v.y);
    // A slow ball is taken from the engine altogether. From 5 upwards the body and collider stay
    // active while HoleApproach sets the position.
    if (_lastVelocity < 5.0f) {
        _collider->SetEnabled(false);
        _rigid->Sleep();
        _rigid->SetIsKinematic(true);
        _rigid->SetUseGravity(false);
    }
    EventLog::Write(EventLog::Entry("hole_entered").Number("speed", _lastVelocity));
}

void GolfBall::HoleApproach() {
    GolfHole* hole = _hole.Get();
    if (hole == nullptr) return;
    const float dt = Time::DeltaTime();
    const Vector3 from = GetTransform()->Position();
    Vector3 to = from;
    // The step works on `to` directly, and the position is written once at the end, after the
    // distance covered has been measured for the spin.
    const bool sunk = BallPhysics::HoleApproachStep(to, hole->GetTransform()->Position(), _lastVelocity, _yVel,
                                                    Physics::Gravity().y, dt);
    if (sunk) {
        // Set before the events are raised, so listeners already find the ball sunk; it also ends
        // the calls from Dispatch.
        _gotHole = true;
        if (!GameScene::WatchingReplay) {
            GameScene::RaiseHoleWon(hole, nullptr);
            GameScene::RaiseHolePostWon(hole);
        }
    }
    // With the clock stopped dt is 0, and the speed could not be worked out.
    if (dt > 0.0f) {
        const float speed = (to - from).Magnitude() / dt;
        SpinAbout(_dirToHole, 200.0f * speed * dt);
    }
    PlaceBall(to);
}

// --- helpers ---

void GolfBall::PlaceBall(Vector3 position) { GetTransform()->SetPosition(position); }

void GolfBall::MoveShadow() {
    // Placed 1 unit above the ball in world space, since the shadow has no parent after Start.
    if (Transform* shadow = FakeShadow.Get()) shadow->SetPosition(GetTransform()->Position() + Vector3::Up());
}

void GolfBall::SpinAbout(Vector3 direction, float degrees) {
    // Rolls forward along `direction`: about the horizontal axis across it, through the ball's centre.
    const Vector3 axis = -1.0f * Vector3::Cross(direction.Normalized(), Vector3::Up());
    // A direction of zero or straight up leaves no axis to turn about. For (0, 0, 1) the axis is
    // (1, 0, 0), which carries the top of the ball towards +z.
    if (axis.SqrMagnitude() <= 0.0f || !std::isfinite(degrees) || degrees == 0.0f) return;
    Transform* transform = GetTransform();
    // The new turn goes on the left, so it acts about the world axis however the ball is already
    // rotated.
    transform->SetRotation(Quaternion::AngleAxis(degrees, axis) * transform->Rotation());
}

void GolfBall::PlaySound(const std::string& name, float volume) const {
    if (!name.empty()) Audio().PlaySound(name, volume);
}

void GolfBall::StopRollSound() {
    if (Audio().IsPlaying(_ballRollSound)) Audio().Stop(_ballRollSound);
    _ballRollSound = SoundHandle();
}

void GolfBall::RecordSample() {
    // Online strokes keep position samples here once online matches exist.
}

void GolfBall::RecordShotEvent() {
    // Online strokes keep their outcome here once online matches exist.
}

float GolfBall::BallFriction() const {
    const SphereCollider* collider = Collider ? Collider.Get() : _collider.Get();
    if (collider != nullptr && collider->SharedMaterial()) return collider->SharedMaterial()->DynamicFriction;
    // Without a material, the default friction of a fresh PhysicMaterial is used, so RollFriction
    // still gets a usable number.
    return PhysicMaterial().DynamicFriction;
}

float GolfBall::GroundRadius() const {
    const SphereCollider* collider = Collider ? Collider.Get() : _collider.Get();
    const float radius = collider != nullptr ? collider->Radius() : 0.0f;
    // The collider's radius is in local units; with 0.5 and a scale of 0.2 the ball's centre lies
    // 0.1 above the ground.
    return radius * GetTransform()->LossyScale().y;
}

float GolfBall::RestCastRadius() const {
    const SphereCollider* collider = Collider ? Collider.Get() : _collider.Get();
    const float radius = collider != nullptr ? collider->Radius() : 0.0f;
    // A tenth narrower than the ball, so blocks touched only at its very edge stay out of the
    // choice in Rest.
    return radius * GetTransform()->LossyScale().x * 0.9f;
}

bool GolfBall::IsOnLayer(const qv::Collider* collider, int layer) const {
    // A negative layer matches nothing, so a layer name that could not be found switches its rule
    // off.
    return collider != nullptr && layer >= 0 && collider->GetGameObject()->Layer() == layer;
}

bool GolfBall::Raining() { return RainObject::RainInstance() != nullptr; }

void GolfBall::CountLost(bool water, bool terrain) {
    // Without a scene or its game data nothing is counted, and the ball still returns as usual.
    if (GameScene* scene = GameScene::Instance())
        if (scene->GameData) scene->GameData->OOB(water, terrain);
}

}  // namespace qv
