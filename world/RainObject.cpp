/*
 * Awake gathers one drop point per terrain cell. Update then does two things each frame: it plays
 * the splashes that have come due and, once the emit interval has passed, tries to start one new
 * drop. A drop marks its point busy by storing the splash time in it, and a copy of the point goes
 * into a queue that Update empties from the front. If the terrain has no blocks yet when the rain
 * wakes, gathering waits for the terrain's enabled event. OnDestroy gives back the subscription,
 * the shared instance and the looping sound.
 */
#include "world/RainObject.h"

#include <cmath>

#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "world/EnvironmentParticles.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"

namespace qv {

void RainObject::VisitFields(FieldVisitor& v) {
    v.Field("Strength", Strength);
    v.Field("TurbulenceScalar", TurbulenceScalar);
    v.Field("TurbulenceFrequency", TurbulenceFrequency);
    v.Field("MinHeight", MinHeight);
    v.Field("MaxHeight", MaxHeight);
    v.Field("RainParticles", RainParticles);
    v.Field("SplashParticles", SplashParticles);
    v.Field("ParticleEmitFrequency", ParticleEmitFrequency);
    v.Field("SplashDelay", SplashDelay);
    v.Field("ParticleHeightMin", ParticleHeightMin);
    v.Field("ParticleHeightMax", ParticleHeightMax);
    v.Field("FrictionScalar", FrictionScalar);
    v.Field("PuttingFrictionScalar", PuttingFrictionScalar);
    v.Field("BounceScalar", BounceScalar);
    v.Field("InaccuracyScalar", InaccuracyScalar);
    v.Field("MaxInaccuracy", MaxInaccuracy);
    v.Field("PuttingStrengthScalar", PuttingStrengthScalar);
    v.Field("RainSound", RainSound);
    v.Field("TargetTerrain", TargetTerrain);
}

// The comparison is strict, so a point is still busy at the very moment its splash is due. With
// splash times 5.0, 3.0 and 1.0 at now = 4.0, a start of 0 gives point 1 and a start of 2 gives
// point 2.
int RainObject::PickDropPoint(const std::vector<SpawnData>& points, int start, float now) {
    if (start < 0) return -1;
    for (size_t i = static_cast<size_t>(start); i < points.size(); ++i) {
        if (points[i].SplashTime < now) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Vector3> RainObject::TakeDueSplashes(std::deque<SpawnData>& queue, float now) {
    std::vector<Vector3> due;
    // Stopping at the first splash that is not due works because EmitDrop appends in time order; a
    // SplashDelay shortened while drops are falling would hold a later, earlier-due splash behind
    // the front one.
    while (!queue.empty() && queue.front().SplashTime <= now) {
        due.push_back(queue.front().pos);
        queue.pop_front();
    }
    return due;
}

std::uint32_t RainObject::GroundMask(const std::string& owner) {
    std::uint32_t mask = 0;
    for (const char* name : GROUND_LAYERS) {
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("RainObject \"" + owner + "\": the layer table has no layer \"" + name +
                         "\"; drops do not land on it");
            continue;
        }
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

void RainObject::CheckFields() {
    if (!EnvironmentParticles::UsableFrequency(ParticleEmitFrequency)) {
        Log::Warning("RainObject \"" + Name() + "\": ParticleEmitFrequency " + std::to_string(ParticleEmitFrequency) +
                     " is not a positive rate; no drops fall");
        // Keeps EmitDrop away from its division by ParticleEmitFrequency; nothing here sets the
        // flag back to true.
        _canEmit = false;
    }
    if (!std::isfinite(SplashDelay) || SplashDelay < 0.0f) {
        Log::Warning("RainObject \"" + Name() + "\": SplashDelay " + std::to_string(SplashDelay) +
                     " is not a duration; splashes follow their drops at once");
        SplashDelay = 0.0f;
    }
}

void RainObject::Awake() {
    _rainInstance = Ref<RainObject>(this);
    _force = GetTransform()->Forward() * Strength;
    CheckFields();
    _groundMask = GroundMask(Name());

    _terrain = TargetTerrain ? TargetTerrain : Ref<Terrain>(FindObjectOfType<Terrain>());
    _terrainPositions.clear();
    if (_terrain) {
        GatherDropPoints();
        // A terrain woken after the rain makes its block objects then; they are still there when it
        // announces that it starts building, and gone once it has combined them.
        if (_terrainPositions.empty() && !_terrain->IsBuilt()) {
            _terrainEnabledId = Terrain::OnTerrainEnabled.Add(this, &RainObject::OnTerrainEnabled);
        }
    } else {
        Log::Warning("RainObject \"" + Name() + "\": no terrain to rain on; no drops fall");
    }
    _splashParticles.clear();

    if (!RainSound.empty() && !Audio().IsPlaying(_loopSound)) _loopSound = Audio().PlayLoop(RainSound);
}

void RainObject::GatherDropPoints() {
    // Split halves sit below their first half and would only repeat its cell.
    const Transform* root = _terrain->GetTransform();
    for (const TerrainBlock* block : _terrain->GetGameObject()->GetComponentsInChildren<TerrainBlock>()) {
        if (block->GetTransform()->Parent() != root) continue;
        const Vector3 p = block->GetTransform()->Position();
        SpawnData point;
        // The block's position is the cell's corner, so half a unit moves the point to the middle:
        // a block at (4, 1, 7) gives (4.5, 0, 7.5). The height stays 0 until EmitDrop finds the
        // ground.
        point.pos = Vector3(p.x + 0.5f, 0.0f, p.z + 0.5f);
        _terrainPositions.push_back(point);
    }
}

void RainObject::OnTerrainEnabled(Terrain* terrain) {
    // The event reports whichever terrain is starting, so others are ignored and the subscription
    // stays until this rain's own terrain calls.
    if (terrain == nullptr || terrain != _terrain.Get()) return;
    Terrain::OnTerrainEnabled.Remove(_terrainEnabledId);
    _terrainEnabledId = 0;
    if (_terrainPositions.empty()) GatherDropPoints();
}

void RainObject::Update() {
    const float now = Time::Now();
    for (const Vector3& at : TakeDueSplashes(_splashParticles, now)) {
        if (SplashParticles) EnvironmentParticles::EmitAtWorld(*SplashParticles, at);
    }
    // EmitDrop moves _nextEmitTime on only when a drop really starts, so a failed pick comes
    // through here again on the next frame.
    if (!(now > _nextEmitTime)) return;
    EmitDrop(now);
}

void RainObject::EmitDrop(float now) {
    // Without drop points there is nothing to pick from (and no range to draw a start in).
    if (!_canEmit || _terrainPositions.empty()) return;
    const int start = Random::Range(0, static_cast<int>(_terrainPositions.size()));
    const int picked = PickDropPoint(_terrainPositions, start, now);
    if (picked < 0) return;  // every point from the start on is busy: the next frame tries again

    SpawnData& point = _terrainPositions[static_cast<size_t>(picked)];
    // The ground is looked up once per point and then kept. For a point still at height 0 the ray
    // starts at y = 30 and is 90 long, so it reaches down to y = -60.
    if (!point.hasGround) {
        RaycastHit hit;
        const Vector3 from = point.pos + Vector3(0.0f, DROP_HEIGHT, 0.0f);
        const bool found = Physics::Raycast(from, Vector3::Down(), hit, DROP_HEIGHT + GROUND_SEARCH_DEPTH, _groundMask);
        if (found) point.pos.y = hit.Point.y;
        // A terrain still combining its blocks has no ground to hit yet: a miss then is looked at again.
        point.hasGround = found || !_terrain || _terrain->IsBuilt();
    }
    // Set before the copy is queued: the copy carries the time for TakeDueSplashes, the original
    // carries it for the busy test in PickDropPoint.
    point.SplashTime = now + SplashDelay;
    _splashParticles.push_back(point);
    if (RainParticles) EnvironmentParticles::EmitAtWorld(*RainParticles, point.pos + Vector3(0.0f, DROP_HEIGHT, 0.0f));
    // Counted from now and not from the previous due time, so a long frame delays drops but causes
    // no burst afterwards. At 3 drops a second the gap is about 0.33 s.
    _nextEmitTime = now + 1.0f / ParticleEmitFrequency;
}

void RainObject::OnDestroy() {
    if (_terrainEnabledId != 0) Terrain::OnTerrainEnabled.Remove(_terrainEnabledId);
    _terrainEnabledId = 0;
    // Another rain object may have woken since and taken the place; it must stay registered when
    // this one goes.
    if (_rainInstance.Get() == this) _rainInstance = Ref<RainObject>();
    if (Audio().IsPlaying(_loopSound)) Audio().Stop(_loopSound);
    _loopSound = SoundHandle();
}

}  // namespace qv
