/*
 * Turns block records into block objects, merges those over several frames into combined meshes
 * with colliders, and then removes the blocks. Awake makes the blocks from stored records or from
 * noise; Start announces the build, makes the surface effects and starts the CombineTerrainMeshes
 * coroutine. The coroutine copies the blocks into plain data, steps a TerrainBuilder through it,
 * and hands the result to CreateObjects, which makes the ground, water and grass while the blocks
 * still exist. A count of waiting terrains lets the last one to finish start switching off the
 * shadow camera.
 */
#include "world/Terrain.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/GameLayers.h"
#include "foundation/TangentSolver.h"
#include "gameflow/GameScene.h"
#include "gameflow/SceneSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShadowDrawTarget.h"
#include "world/SurfaceData.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainGenerator.h"
#include "world/TerrainProp.h"
#include "world/WaterBlock.h"
#include "world/WaterBlockReplacement.h"

namespace qv {
namespace {

std::shared_ptr<Mesh> MakeMesh(const TerrainMeshRecord& record) {
    auto mesh = std::make_shared<Mesh>(record.Name);
    mesh->SetVertices(record.Verts);
    // UVs are used only when there is exactly one per vertex; a record without them, or with a
    // different number, gives a mesh without UVs.
    if (record.UVs.size() == record.Verts.size()) mesh->SetUv(record.UVs);
    mesh->SetTriangles(std::vector<uint32_t>(record.Tris.begin(), record.Tris.end()));
    // Normals are worked out from the vertices and triangles, so both must be set by now.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Collision gets its own copy of the geometry, separate from the mesh that is drawn.
std::shared_ptr<CollisionMesh> MakeCollision(const TerrainMeshRecord& record) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->Vertices = record.Verts;
    mesh->Triangles = record.Tris;
    return mesh;
}

// The text form of a named asset: its name and its type in parentheses.
std::string SurfaceText(const SurfaceData* surface) {
    if (surface == nullptr) return "null";
    // A path ending in "Grass.json" gives "Grass (SurfaceData)". Folder and extension are dropped,
    // so two surfaces with the same file name in different folders read the same.
    return std::filesystem::path(surface->Path()).stem().string() + " (SurfaceData)";
}

// An empty reference is an ordinary setting and gives null without asking for a load.
TemplateAsset* TemplateOf(ResourceRef<TemplateAsset>& ref) { return ref.HasPath() ? ref.Get() : nullptr; }

// A combined object whose template already draws with a material keeps it. A configured path that does
// not load has been logged by the loader; then `fallback` (or nothing) is used.
void GiveMaterial(GameObject& object, ResourceRef<Material>& ref, const std::shared_ptr<Material>& fallback = nullptr) {
    Renderer* renderer = object.GetComponent<Renderer>();
    // All three cases leave the object as it is: nothing to draw with, a material already there,
    // or no path configured. With no path the fallback is not used either.
    if (renderer == nullptr || renderer->SharedMaterial() || !ref.HasPath()) return;
    std::shared_ptr<Material> material = ref.GetShared();
    if (!material) material = fallback;
    if (material) renderer->SetSharedMaterial(std::move(material));
}

// What the ground draws with when its material file is missing: the plain lit atlas, so the island shows.
std::shared_ptr<Material> FallbackTerrainMaterial(const qv::TerrainConfig& config) {
    auto material = std::make_shared<Material>(Shader::Find("Lit"), "TerrainFallback");
    if (config.SourceTexture) material->SetMainTexture(config.SourceTexture);
    return material;
}

}  // namespace

void Terrain::VisitFields(FieldVisitor& v) {
    v.Field("TileWidth", TileWidth);
    v.Field("TileHeight", TileHeight);
    v.Field("MaxHeight", MaxHeight);
    v.Field("NoiseScalar", NoiseScalar);
    v.Field("DetailHeight", DetailHeight);
    v.Field("DetailNoiseScalar", DetailNoiseScalar);
    v.Field("DetailThresholdRatio", DetailThresholdRatio);
    v.Field("AllowToCastShadows", AllowToCastShadows);
    v.Field("SeedNumber", SeedNumber);
    v.Field("TerrainConfig", TerrainConfig);
    v.Record("Blocks", Blocks);
}

IntPoint Terrain::GetDirFromSide(int sideIdx) { return TerrainBuilder::DirFromSide(sideIdx); }

std::unordered_map<IntPoint, TerrainBlock*> Terrain::BuildBlockLocs(const std::vector<TerrainBlock*>& blocks) {
    // The two halves of a split cell share one key and the later one in the list wins. Whoever
    // looks up a cell must therefore also look at the found block's OtherSplitBlock, as
    // CreateGrass does.
    std::unordered_map<IntPoint, TerrainBlock*> locs;
    for (TerrainBlock* block : blocks)
        if (block != nullptr) locs[IntPoint(block->BlockX, block->BlockZ)] = block;
    return locs;
}

void Terrain::SetBuildClock(std::function<double()> clock) { _clock = std::move(clock); }

// A clock set through SetBuildClock replaces real time for the frame budget of the build; an empty
// function brings real time back.
double Terrain::BuildClock() { return _clock ? _clock() : Time::RealtimeSinceStartup(); }

void Terrain::Awake() {
    QualitySettingData::OnSettingChanged.Add(this, &Terrain::OnQualitySettingChanged);
    // The blocks are made here and not in Start, so they exist by the time Start announces the
    // terrain and collects them.
    if (!Blocks.empty()) MakeBlocksFromRecords();
    // An empty root grows a noise island, made of the configuration's block template; without one
    // there is nothing to make blocks from and the root stays empty.
    else if (GetTransform()->ChildCount() == 0 && TerrainConfig && TerrainConfig->TerrainBlockPrefab.HasPath())
        CreateTerrain(IntPoint(0, 0), IntPoint(TileWidth, TileHeight));
    // Comes last because it may move this root or destroy it altogether.
    if (SceneSelection* selection = GetComponent<SceneSelection>()) PlaceOnCourseMap(*selection);
}

void Terrain::PlaceOnCourseMap(const SceneSelection& selection) {
    const std::shared_ptr<CourseData>& course = selection.Course;
    const std::shared_ptr<HoleData>& hole = selection.Hole;
    GameScene* scene = GameScene::Instance();
    // Close the gaps that hidden courses before this one leave on the map.
    if (course != nullptr && scene != nullptr && scene->GameData != nullptr) {
        // Counts the hidden courses placed before this one. At position 5 with hidden courses at 1
        // and 3, the count is 2 and the root moves to slot 3. With a count of 0 the root keeps the
        // position it already has.
        int hiddenBefore = 0;
        for (const std::shared_ptr<CourseData>& other : scene->GameData->Courses)
            if (other != nullptr && other->IsHidden() && other->DefaultPosition < course->DefaultPosition) ++hiddenBefore;
        if (hiddenBefore > 0)
            GetTransform()->SetPosition(Vector3(static_cast<float>(course->DefaultPosition - hiddenBefore) *
                                                    SceneSelection::X_OFFSET_PER_COURSE,
                                                0.0f, 0.0f));
    }
    // Three cases show no island: a secret hole not yet found, a course without holes, and a hole
    // that does not exist. A root with neither course nor hole meets none of them and stays.
    const bool placeholder = (hole != nullptr && hole->IsSecret && !hole->SecretFound) ||
                             (course != nullptr && course->Holes.empty()) || (hole != nullptr && !hole->Exists);
    if (placeholder) {
        // With no hole set, the case is an empty course, which gets the shadow. A hole gets it
        // only if it exists and may be seen while hidden; otherwise the place stays bare.
        if (hole == nullptr || (hole->Exists && hole->IsVisibleWhenHidden)) {
            TemplateAsset* shadow = TerrainConfig ? TemplateOf(TerrainConfig->TerrainShadowMenuReplacement) : nullptr;
            if (shadow != nullptr) {
                const Vector3 local = course != nullptr ? Vector3(3.0f, 0.0f, 3.0f) : Vector3(4.0f, 0.0f, 3.75f);
                // Made without this terrain as parent, so it outlives the terrain destroyed below.
                // The point is transformed after the move above and so follows the closed gaps.
                Instantiate(*shadow, GetTransform()->TransformPoint(local), GetTransform()->Rotation());
            }
        }
        Object::Destroy(GetGameObject());
    } else if (course != nullptr && course->IsHidden()) {
        Object::Destroy(GetGameObject());
    }
}

void Terrain::MakeBlocksFromRecords() {
    qv::TerrainConfig* config = TerrainConfig.Get();
    if (config == nullptr) {
        Log::Error("Terrain '" + Name() + "' has blocks but no TerrainConfig; no block is made");
        return;
    }
    const std::string source = "scene '" + GetGameObject()->GetScene().Name() + "', terrain '" + Name() + "'";
    // The loop below relies on the returned list, not on Blocks: it indexes the tiles without a
    // check, so each record must name an existing tile by then.
    const std::vector<TerrainBlockRecord> records = ValidateBlockRecords(Blocks, config->TerrainTiles, source);
    TerrainBlock* previous = nullptr;
    for (const TerrainBlockRecord& record : records) {
        // The second half of a split cell hangs under the first, as the designers' tool makes it.
        const bool secondHalf = previous != nullptr && record.Split >= 0 && previous->BlockX == record.X &&
                                previous->BlockZ == record.Z && previous->OtherSplitBlock == nullptr &&
                                previous->SplitUpperCorner == (record.Split + 2) % 4;
        std::string name = "Mesh_" + std::to_string(record.X) + "_" + std::to_string(record.Z);
        if (secondHalf) name += "_b";
        Transform* parent = secondHalf ? previous->GetTransform() : GetTransform();
        TemplateAsset* blockTemplate = TemplateOf(config->TerrainBlockPrefab);
        GameObject* object = blockTemplate != nullptr ? Instantiate(*blockTemplate, parent) : nullptr;
        // Covers both a configuration without a block template and a template that could not be
        // made.
        if (object == nullptr) object = GameObject::Create(name, parent);
        object->SetName(name);
        object->SetLayer(GameLayers::EDITOR_ONLY);
        // A second half already stands at its cell through its parent, so its own offset is zero.
        // A first half or whole cell at X 4, Z 2 goes to (4, 0, 2).
        object->GetTransform()->SetLocalPosition(secondHalf ? Vector3::Zero()
                                                            : Vector3(static_cast<float>(record.X), 0.0f,
                                                                      static_cast<float>(record.Z)));
        TerrainBlock* block = object->GetComponent<TerrainBlock>();
        if (block == nullptr) block = object->AddComponent<TerrainBlock>();
        const TerrainTile& tile = config->TerrainTiles[static_cast<size_t>(record.Tile)];
        block->Config = config;
        block->TileIndex = record.Tile;
        block->SurfaceType = tile.TileType;
        block->BlockX = record.X;
        block->BlockZ = record.Z;
        block->CachedHeights = record.Heights;
        block->CachedWater = tile.TileType == TerrainTile::Water;
        block->HeightLayer = record.HeightLayer;
        // A whole cell has Split -1, which becomes corner 0 here; the corner alone therefore does
        // not tell whether a block is split.
        block->SplitUpperCorner = std::max(0, record.Split);
        // The link goes both ways, so either half can find the other whichever one a lookup meets
        // first.
        if (secondHalf) {
            block->OtherSplitBlock = previous;
            previous->OtherSplitBlock = block;
        }
        previous = block;
    }
}

void Terrain::Start() {
    // A terrain that does not build on its own is not counted as waiting and does not announce
    // itself.
    if (!BuildOnStart) return;
    ++_numTerrainsWaiting;
    _waiting = true;
    // Sent while the blocks still exist. RainObject, for one, reads its drop points from them in
    // this call, and they are gone once the build is done.
    OnTerrainEnabled.Invoke(this);

    std::vector<TerrainBlock*> blocks = GetComponentsInChildren<TerrainBlock>();
    _surfaceShootFX.clear();
    _surfaceImpactFX.clear();
    if (qv::TerrainConfig* config = TerrainConfig.Get()) {
        for (size_t i = 0; i < config->TerrainTiles.size(); ++i) {
            SurfaceData* surface = config->TerrainTiles[i].SurfaceData.get();
            if (surface == nullptr) continue;
            // Makes one effect instance per tile index, even where two tiles share a surface,
            // because the getters below look effects up by tile index. A tile without a template,
            // or whose template has no particle system, gets no entry.
            const auto make = [&](ResourceRef<TemplateAsset>& fx, std::map<int, Ref<ParticleSystem>>& into) {
                TemplateAsset* asset = TemplateOf(fx);
                if (asset == nullptr) return;
                GameObject* object = Instantiate(*asset);
                ParticleSystem* system = object == nullptr ? nullptr : object->GetComponent<ParticleSystem>();
                if (system != nullptr) into[static_cast<int>(i)] = system;
            };
            make(surface->ShootFX, _surfaceShootFX);
            make(surface->ImpactFX, _surfaceImpactFX);
        }
    } else {
        Log::Error("Terrain '" + Name() + "' has no TerrainConfig; it is built without surfaces");
    }
    GenerateCombinedTerrainMeshes(std::move(blocks), true);
}

void Terrain::GenerateCombinedTerrainMeshes(std::vector<TerrainBlock*> blocks, bool destroyOldMeshes) {
    StartCoroutine(CombineTerrainMeshes(std::move(blocks), destroyOldMeshes));
}

void Terrain::ReleaseWaiting() {
    // Both the end of the build and OnDestroy call this. The flag makes the second call do
    // nothing, so one terrain is taken off the count once.
    if (!_waiting) return;
    _waiting = false;
    _numTerrainsWaiting = std::max(0, _numTerrainsWaiting - 1);
}

void Terrain::OnDestroy() {
    QualitySettingData::OnSettingChanged.Remove(this, &Terrain::OnQualitySettingChanged);
    OnTerrainDestroyed.Invoke(this);
    // A terrain destroyed in the middle of its build gives up its place in the count here;
    // otherwise the count would not reach zero for the others.
    ReleaseWaiting();
}

ParticleSystem* Terrain::GetShootFxForSurface(int tileIndex) const {
    const auto it = _surfaceShootFX.find(tileIndex);
    // Null both for a tile that has no effect and for an effect whose object has since been
    // destroyed.
    return it == _surfaceShootFX.end() ? nullptr : it->second.Get();
}

ParticleSystem* Terrain::GetImpactFxForSurface(int tileIndex) const {
    const auto it = _surfaceImpactFX.find(tileIndex);
    return it == _surfaceImpactFX.end() ? nullptr : it->second.Get();
}

TerrainBuildInput Terrain::GatherBuildInput(const std::vector<TerrainBlock*>& blocks) const {
    // Copies what the builder needs into plain data, so that its steps, spread over frames, do not
    // depend on block objects that may go away meanwhile.
    TerrainBuildInput input;
    input.TerrainPosition = GetTransform()->Position();
    input.TerrainRotation = GetTransform()->Rotation();
    // All blocks are numbered before any is copied, because a half may point to one that comes
    // later. Null entries are skipped in both passes, so the numbers match the positions in
    // input.Blocks: for A, null, B they are 0 and 1.
    std::unordered_map<const TerrainBlock*, int> indexOf;
    for (TerrainBlock* block : blocks)
        if (block != nullptr) indexOf.emplace(block, static_cast<int>(indexOf.size()));
    for (TerrainBlock* block : blocks) {
        if (block == nullptr) continue;
        BuildBlock b;
        b.X = block->BlockX;
        b.Z = block->BlockZ;
        b.TileIndex = block->TileIndex;
        b.SurfaceType = block->SurfaceType;
        b.Heights = block->CachedHeights;
        // Geometry cached on the block goes before the mesh on its filter. A block with neither is
        // passed on with its heights alone.
        if (!block->CachedVerts.empty()) {
            b.StoredVerts = block->CachedVerts;
            b.StoredTris = block->CachedTris;
            b.StoredUVs = block->CachedUVs;
        } else if (MeshFilter* filter = block->Filter.Get(); filter != nullptr && filter->SharedMesh() != nullptr) {
            const Mesh& mesh = *filter->SharedMesh();
            b.StoredVerts = mesh.Vertices();
            for (uint32_t idx : mesh.Triangles()) b.StoredTris.push_back(static_cast<int>(idx));
            b.StoredUVs = mesh.Uv();
        }
        // Read once: the water pass destroys water objects, and later passes must see the same answer.
        b.IsWater = block->IsWater();
        if (TerrainBlock* other = block->OtherSplitBlock.Get()) {
            // The other half may be missing from the list; then no index is written and Other
            // keeps its default.
            const auto it = indexOf.find(other);
            if (it != indexOf.end()) b.Other = it->second;
        }
        b.SplitUpperCorner = BlockMesh::Wrap(block->SplitUpperCorner);
        b.IsSplitParent = block->IsSplitParent();
        b.HeightLayer = block->HeightLayer;
        if (block->Config) block->GetTileRects(b.SideRect, b.SurfaceRect);
        input.Blocks.push_back(std::move(b));
    }
    if (qv::TerrainConfig* config = TerrainConfig.Get()) {
        for (TerrainTile& tile : config->TerrainTiles) {
            BuildTile t;
            t.Type = tile.TileType;
            t.HasSurface = tile.SurfaceData != nullptr;
            t.SurfaceName = SurfaceText(tile.SurfaceData.get());
            t.HasFringe = tile.FringeMesh.HasPath();
            t.FringeAgainst = tile.FringeAgainst;
            input.Tiles.push_back(std::move(t));
        }
    }
    // The island's own shadow falls only while a hole is played under a sun.
    if (GameScene::CurrentHole != nullptr && AllowToCastShadows) {
        // There is no early exit, so with several active lights the last one found gives the
        // direction. With none, LightForward is left unset.
        for (Light* light : FindObjectsOfType<Light>())
            if (light->IsActiveAndEnabled()) input.LightForward = light->GetTransform()->Forward();
    }
    return input;
}

Routine Terrain::CombineTerrainMeshes(std::vector<TerrainBlock*> blocks, bool destroyOldMeshes) {
    co_await NextFrame();
    // References are held across the waits below because a block can be destroyed between frames;
    // each use asks again whether it is still there.
    std::vector<Ref<TerrainBlock>> held(blocks.begin(), blocks.end());
    std::vector<TerrainBlock*> live;
    for (const Ref<TerrainBlock>& block : held)
        if (block) live.push_back(block.Get());

    std::optional<TerrainBuilder> builder;
    // If reading the blocks fails, the builder stays empty and the work is skipped, but the
    // coroutine still runs to its end. The blocks are removed, listeners are told and the waiting
    // count is released, so one bad terrain does not hold up the others.
    try {
        builder.emplace(GatherBuildInput(live));
    } catch (const std::exception& e) {
        Log::Error("Terrain '" + Name() + "' could not read its blocks: " + e.what());
    }
    if (builder) {
        // Taken after the blocks were gathered, so that time does not count against the first
        // frame's budget.
        double frameStart = BuildClock();
        for (;;) {
            const int before = builder->NextStep();
            const bool done = builder->RunFrame([] { return BuildClock(); }, frameStart);
            _stepsPerFrame.push_back(builder->NextStep() - before);
            // The extent is known once the blocks are rebuilt; the weather reads it while the rest builds.
            _bounds = builder->Result().Bounds;
            if (done) break;
            co_await NextFrame();
            // Taken anew after the wait; the old start would charge the whole time between frames
            // to this frame.
            frameStart = BuildClock();
        }
        // Blocks destroyed while the build ran are no longer there to patch or remove.
        live.clear();
        for (const Ref<TerrainBlock>& block : held)
            if (block) live.push_back(block.Get());
        // A failure part way keeps the objects made so far and goes on to the clean-up below.
        try {
            CreateObjects(builder->Result(), live);
        } catch (const std::exception& e) {
            Log::Error("Terrain '" + Name() + "' could not make all of its combined objects: " + e.what());
        }
    }
    // The old water objects go with their blocks.
    (void)destroyOldMeshes;
    // Runs after CreateObjects, which still reads the blocks for props, patches and grass. The
    // combined objects carry TerrainBlock components too, but they were made later and are not in
    // this list.
    for (const Ref<TerrainBlock>& block : held) {
        TerrainBlock* b = block.Get();
        // A second half hangs under its first half and goes with it, so its reference can already
        // be empty when its turn comes.
        if (b == nullptr) continue;
        // A block without heights, stored vertices or a filter had no geometry to merge, so its
        // object stays.
        const bool hasMesh = !b->CachedHeights.empty() || !b->CachedVerts.empty() || b->Filter;
        if (hasMesh) Object::DestroyImmediate(b->GetGameObject());
    }
    // Set before the event, so that listeners already find the terrain built.
    _built = true;
    OnTerrainCreated.Invoke(this);
    co_await NextFrame();
    // Read before ReleaseWaiting clears it. Only a terrain counted in Start can pass the test
    // below, so a rebuild asked for later through GenerateCombinedTerrainMeshes does not switch
    // off the shadow camera.
    const bool wasWaiting = _waiting;
    ReleaseWaiting();
    if (wasWaiting && _numTerrainsWaiting <= 0) StartCoroutine(DisableShadowCamera(false));
}

GameObject* Terrain::CreateMeshObject(const TerrainMeshRecord& record) {
    qv::TerrainConfig* config = TerrainConfig.Get();
    // Stays null for an unset template, an unknown tile or a kind not listed; a plain object with
    // the record's name is then made instead.
    TemplateAsset* asset = nullptr;
    if (config != nullptr) {
        switch (record.Kind) {
            case TerrainMeshKind::Hits: asset = TemplateOf(config->TerrainHitsCombinedPrefab); break;
            case TerrainMeshKind::Render: asset = TemplateOf(config->TerrainBlockCombinedPrefab); break;
            case TerrainMeshKind::Walls: asset = TemplateOf(config->TerrainWallsCombinedPrefab); break;
            case TerrainMeshKind::CornerShadow: asset = TemplateOf(config->CornerShadowMeshPrefab); break;
            case TerrainMeshKind::Shadow: asset = TemplateOf(config->ShadowMeshPrefab); break;
            case TerrainMeshKind::Fringe:
                if (config->IsValidTileIndex(record.TileIndex))
                    asset = TemplateOf(config->TerrainTiles[static_cast<size_t>(record.TileIndex)].FringeMesh);
                break;
            default: break;
        }
    }
    GameObject* object = asset != nullptr ? Instantiate(*asset) : nullptr;
    if (object == nullptr) object = GameObject::Create(record.Name);
    object->SetName(record.Name);
    // Whatever placement the template had is replaced: the record's offset is relative to this
    // terrain, with no rotation of its own.
    object->GetTransform()->SetParent(GetTransform(), false);
    object->GetTransform()->SetLocalPosition(record.Offset);
    object->GetTransform()->SetLocalRotation(Quaternion::Identity());

    MeshFilter* filter = object->GetComponent<MeshFilter>();
    // A template may bring its own filter, renderer, collider and block. Each is added only when
    // missing, so the template's settings survive.
    if (filter == nullptr) filter = object->AddComponent<MeshFilter>();
    if (object->GetComponent<Renderer>() == nullptr) object->AddComponent<MeshRenderer>();
    if (config != nullptr) {
        // The render mesh holds the walls too, so the walls object only collides.
        if (record.Kind == TerrainMeshKind::Render)
            GiveMaterial(*object, config->TerrainMaterial, FallbackTerrainMaterial(*config));
        if (record.Kind == TerrainMeshKind::Shadow || record.Kind == TerrainMeshKind::CornerShadow)
            GiveMaterial(*object, config->ShadowMaterial);
    }
    auto mesh = MakeMesh(record);
    // Needs the finished mesh, since tangents follow from its positions, normals and UVs. The
    // other kinds made here go without them.
    if (record.Kind == TerrainMeshKind::Render) TangentSolver::calculateMeshTangents(*mesh);
    filter->SetSharedMesh(mesh);

    if (record.Kind == TerrainMeshKind::Hits || record.Kind == TerrainMeshKind::Walls) {
        // A template's layer is respected; only an object made from nothing needs one.
        if (asset == nullptr) object->SetLayer(GameLayers::EDITOR_ONLY);
        MeshCollider* collider = object->GetComponent<MeshCollider>();
        if (collider == nullptr) collider = object->AddComponent<MeshCollider>();
        // SurfaceLookup goes from a hit collider to its TerrainBlock and on to the tile's surface.
        // Once the original blocks are gone, the block on this object is what answers for the
        // ground.
        TerrainBlock* block = object->GetComponent<TerrainBlock>();
        if (block == nullptr) block = object->AddComponent<TerrainBlock>();
        block->Config = config;
        block->MeshHits = collider;
        block->TileIndex = record.TileIndex;
        block->SurfaceType = record.SurfaceType;
        SurfaceData* surface = config == nullptr ? nullptr : config->GetSurfaceDataFromIndex(record.TileIndex);
        // Only the ground takes the surface's friction and bounce. Walls keep what their
        // template's collider has, and a tile without a surface clears the material.
        if (record.Kind == TerrainMeshKind::Hits) collider->SetSharedMaterial(surface == nullptr ? nullptr : surface->Material);
        collider->SetSharedMesh(MakeCollision(record));
    }
    return object;
}

void Terrain::CreateObjects(const TerrainBuildResult& result, const std::vector<TerrainBlock*>& blocks) {
    qv::TerrainConfig* config = TerrainConfig.Get();
    std::vector<TerrainBlock*> combinedHits;
    for (size_t i = 0; i < result.Meshes.size(); ++i) {
        const TerrainMeshRecord& record = result.Meshes[i];
        // Foam and edges are not objects of their own here; the water record that owns them picks
        // them up further down.
        if (record.Kind == TerrainMeshKind::WaterFoam || record.Kind == TerrainMeshKind::WaterEdge) continue;
        if (record.Kind != TerrainMeshKind::Water) {
            GameObject* object = CreateMeshObject(record);
            // Remembered so that the tufts can be handed over at the end, once CreateGrass has
            // filled the blocks' ranges.
            if (record.Kind == TerrainMeshKind::Hits && object != nullptr)
                if (TerrainBlock* hits = object->GetComponent<TerrainBlock>()) combinedHits.push_back(hits);
            continue;
        }
        // The water tile's template, in the variant of the current quality when it has one.
        TemplateAsset* prefab = nullptr;
        if (config != nullptr && config->IsValidTileIndex(record.TileIndex)) {
            if (TemplateAsset* blockTemplate = TemplateOf(config->TerrainTiles[static_cast<size_t>(record.TileIndex)].Block)) {
                // The tile's block template only names its water replacement, and reading that
                // takes a live component. The copy is made for the question and destroyed at once,
                // before it can show or collide.
                GameObject* probe = Instantiate(*blockTemplate);
                WaterBlock* water = probe == nullptr ? nullptr : probe->GetComponent<WaterBlock>();
                if (water != nullptr && water->Replacement.HasPath()) {
                    TemplateAsset* neutral = water->Replacement.Get();
                    prefab = neutral == nullptr ? nullptr : QualitySettingData::GetQualityReplacement(neutral);
                    // A quality without a variant of its own uses the neutral template.
                    if (prefab == nullptr) prefab = neutral;
                }
                if (probe != nullptr) Object::DestroyImmediate(probe);
            }
        }
        GameObject* object = prefab != nullptr ? Instantiate(*prefab) : nullptr;
        WaterBlockReplacement* water = object == nullptr ? nullptr : object->GetComponent<WaterBlockReplacement>();
        if (water == nullptr) {
            // No usable water template: a plain water object still shows and stops the ball.
            if (object != nullptr) Object::DestroyImmediate(object);
            object = GameObject::Create(record.Name);
            // On the water layer, so that a ball landing on it splashes in rather than rolling over it.
            object->SetLayer(LayerMask::NameToLayer("Water"));
            water = object->AddComponent<WaterBlockReplacement>();
        }
        object->SetName(record.Name);
        object->GetTransform()->SetParent(GetTransform(), false);
        object->GetTransform()->SetLocalPosition(record.Offset);
        object->GetTransform()->SetLocalRotation(Quaternion::Identity());
        // Returns the filter in the slot, or fills an empty slot first. An empty name puts the
        // filter on the water object itself, while a name makes a child for it, so the foam and
        // edge meshes do not replace the surface mesh.
        const auto filterOn = [&](Ref<MeshFilter>& slot, const std::string& name) -> MeshFilter* {
            if (!slot) {
                GameObject* child = name.empty() ? object : GameObject::Create(name, object->GetTransform());
                MeshFilter* filter = child->GetComponent<MeshFilter>();
                if (filter == nullptr) filter = child->AddComponent<MeshFilter>();
                if (child->GetComponent<Renderer>() == nullptr) child->AddComponent<MeshRenderer>();
                slot = filter;
            }
            return slot.Get();
        };
        MeshFilter* surfaceFilter = filterOn(water->Filter, "");
        surfaceFilter->SetSharedMesh(MakeMesh(record));
        if (config != nullptr) GiveMaterial(*surfaceFilter->GetGameObject(), config->WaterMaterial);
        TerrainBlock* block = object->GetComponent<TerrainBlock>();
        if (block == nullptr) block = object->AddComponent<TerrainBlock>();
        block->Config = config;
        block->TileIndex = record.TileIndex;
        block->SurfaceType = TerrainTile::Water;
        // The collider goes where the surface filter is, which in a template may be a child; the
        // TerrainBlock on the object above is still found from there.
        GameObject* hitsObject = surfaceFilter->GetGameObject();
        MeshCollider* collider = hitsObject->GetComponent<MeshCollider>();
        if (collider == nullptr) collider = hitsObject->AddComponent<MeshCollider>();
        SurfaceData* surface = config == nullptr ? nullptr : config->GetSurfaceDataFromIndex(record.TileIndex);
        collider->SetSharedMaterial(surface == nullptr ? nullptr : surface->Material);
        collider->SetSharedMesh(MakeCollision(record));
        // Position and Owner decide here, not Kind: foam must come directly after its water record
        // and the edge after that. For water at index 4, foam is looked for at 5 and the edge at
        // 6, each with Owner 4.
        if (i + 1 < result.Meshes.size() && result.Meshes[i + 1].Owner == static_cast<int>(i)) {
            MeshFilter* foam = filterOn(water->FringesFilter, "Fringes");
            foam->SetSharedMesh(MakeMesh(result.Meshes[i + 1]));
            if (config != nullptr) GiveMaterial(*foam->GetGameObject(), config->WaterFoamMaterial);
        }
        if (i + 2 < result.Meshes.size() && result.Meshes[i + 2].Owner == static_cast<int>(i)) {
            MeshFilter* edge = filterOn(water->EdgesFilter, "Edges");
            edge->SetSharedMesh(MakeMesh(result.Meshes[i + 2]));
            if (config != nullptr) GiveMaterial(*edge->GetGameObject(), config->WaterEdgeMaterial);
        }
    }

    // Trees stay when their blocks go.
    for (TerrainProp* prop : GetComponentsInChildren<TerrainProp>(true))
        prop->GetTransform()->SetParent(GetTransform(), true);
    // Only blocks directly under the terrain are patched here; a second half has its first half as
    // parent and is passed over.
    for (TerrainBlock* block : blocks)
        if (block->GetTransform()->Parent() == GetTransform()) block->PatchBlock(*this);
    CreateGrass(blocks);
    // The ball rolls on the combined collision objects, not on the blocks: each takes the tufts of the
    // blocks of its tile, so that the ball still flattens them.
    for (TerrainBlock* hits : combinedHits) {
        ParticleSystem* system = nullptr;
        int start = 0;
        int end = 0;
        for (const TerrainBlock* block : blocks) {
            if (block->TileIndex != hits->TileIndex || block->GrassParticleSystem() == nullptr) continue;
            // An empty range is ignored, so a block on which no tufts grew does not pull the start
            // or end of the joint range.
            if (block->GrassPartEndIdx() <= block->GrassPartStartIdx()) continue;
            if (system == nullptr) {
                system = block->GrassParticleSystem();
                start = block->GrassPartStartIdx();
                end = block->GrassPartEndIdx();
            } else if (block->GrassParticleSystem() == system) {
                start = std::min(start, block->GrassPartStartIdx());
                end = std::max(end, block->GrassPartEndIdx());
            }
        }
        hits->SetGrassRange(system, start, end);
    }
}

void Terrain::CreateGrass(const std::vector<TerrainBlock*>& blocks) {
    qv::TerrainConfig* config = TerrainConfig.Get();
    if (config == nullptr) return;
    const SceneSelection* selector = GetComponent<SceneSelection>();
    // A root with a SceneSelection but no hole gets its grass even at a quality that shows none;
    // it is then put away at the end of this method.
    const bool mustCreateGrass = selector != nullptr && selector->Hole == nullptr;
    const bool enableGrass = QualitySettingData::GetQualityInfo().EnableGrass;
    if (!enableGrass && !mustCreateGrass) return;
    const auto locs = BuildBlockLocs(blocks);
    for (TerrainBlock* block : blocks) {
        SurfaceData* surface = config->GetSurfaceDataFromIndex(block->TileIndex);
        if (surface == nullptr || !surface->CanSpawnGrass || !surface->GrassParticles.HasPath()) continue;
        TemplateAsset* asset = surface->GrassParticles.Get();
        if (asset == nullptr) continue;
        // One system per grass template, made on first use and shared by the blocks that name it.
        // The plain and the reflected grass live in separate maps because both come from the same
        // template.
        const auto instance = [&](std::map<const TemplateAsset*, Ref<ParticleSystem>>& into, bool reflective) {
            Ref<ParticleSystem>& slot = into[asset];
            if (!slot) {
                GameObject* object = Instantiate(*asset, GetTransform());
                if (object == nullptr) return static_cast<ParticleSystem*>(nullptr);
                object->GetTransform()->SetLocalPosition(Vector3::Zero());
                object->GetTransform()->SetLocalRotation(Quaternion::Identity());
                if (reflective) {
                    object->SetName("ReflectiveGrassParticles");
                    object->SetLayer(GameLayers::REFLECT_ONLY);
                }
                slot = object->GetComponent<ParticleSystem>();
            }
            return slot.Get();
        };
        ParticleSystem* grass = instance(_surfaceGrassParticles, false);
        if (grass == nullptr) continue;
        bool reflections = false;
        // Looks at the four side neighbours and stops at the first water. The map holds only one
        // half of a split cell, so the other half is checked through the link; a missing neighbour
        // does not count as water.
        for (int s = 0; s < 4 && !reflections; ++s) {
            const IntPoint d = GetDirFromSide(s);
            const auto it = locs.find(IntPoint(block->BlockX + d.x, block->BlockZ + d.y));
            if (it == locs.end()) continue;
            const TerrainBlock* n = it->second;
            reflections = n->IsWater() || (n->OtherSplitBlock && n->OtherSplitBlock->SurfaceType == TerrainTile::Water);
        }
        // The second system is made only when some tile with this grass touches water, and a block
        // without water beside it passes null.
        ParticleSystem* reflective = reflections ? instance(_surfaceGrassParticlesReflective, true) : nullptr;
        block->AddGrassParticles(grass, reflective, surface->GrassParticlesProbability);
    }
    // The grass exists but is paused and moved away, so a later change of quality can show it
    // without the blocks, which are destroyed by then.
    if (!enableGrass && mustCreateGrass) UpdateGrassFXVisibility();
}

Routine Terrain::DisableShadowCamera(bool enableFirst) {
    const QualitySettingData::QualityInfo info = QualitySettingData::GetQualityInfo();
    // Held as references because the loops below wait between frames and a target may be destroyed
    // meanwhile.
    std::vector<Ref<ShadowDrawTarget>> targets;
    for (ShadowDrawTarget* target : FindObjectsOfType<ShadowDrawTarget>(true)) targets.emplace_back(target);
    // With shadow projection off, every target in the scene is deactivated, not just this
    // terrain's, and there is nothing to wait for.
    if (!info.EnableShadowProjector) {
        for (const Ref<ShadowDrawTarget>& target : targets)
            if (target) target->GetGameObject()->SetActive(false);
        co_return;
    }
    if (enableFirst) {
        for (const Ref<ShadowDrawTarget>& target : targets) {
            if (!target) continue;
            target->SetEnabled(true);
            if (target->Renderer) target->Renderer->SetEnabled(true);
        }
    }
    // Leaves frames for the shadow to be drawn before anything is switched off: two normally,
    // three when the targets were just switched on.
    for (int i = 0; i < (enableFirst ? 3 : 2); ++i) co_await NextFrame();
    for (const Ref<ShadowDrawTarget>& target : targets) {
        // Checked again after the wait; targets that follow another terrain are left running.
        if (!target || target->TargetTransform() != GetTransform()) continue;
        ShadowProjector* renderer = target->Renderer.Get();
        if (renderer != nullptr && renderer->Camera) renderer->Camera->SetEnabled(false);
        co_await NextFrame();
        if (renderer = target->Renderer.Get(); renderer != nullptr) renderer->SetEnabled(false);
        if (target) target->SetEnabled(false);
    }
}

void Terrain::OnQualitySettingChanged(QualitySettingData::Setting, const QualitySettingData::QualityInfo&) {
    WaterBlockReplacement* old = GetComponentInChildren<WaterBlockReplacement>();
    TemplateAsset* neutral = old == nullptr ? nullptr : TemplateOf(old->Prefab);
    TemplateAsset* variant = neutral == nullptr ? nullptr : QualitySettingData::GetQualityReplacement(neutral);
    GameObject* object = variant == nullptr ? nullptr : Instantiate(*variant);
    WaterBlockReplacement* water = object == nullptr ? nullptr : object->GetComponent<WaterBlockReplacement>();
    // The swap needs a surface filter on both sides, because the old meshes are carried over. The
    // blocks they were built from are gone, so they cannot simply be built again.
    if (water != nullptr && water->Filter && old->Filter) {
        object->GetTransform()->SetPosition(old->GetTransform()->Position());
        // The neutral template is passed on, not the variant, so the next change of quality can
        // again look up its replacement from it.
        water->Prefab = old->Prefab;
        object->SetName(old->Name());
        water->Filter->SetSharedMesh(old->Filter->SharedMesh());
        const TerrainBlock* oldBlock = old->GetComponent<TerrainBlock>();
        TerrainBlock* newBlock = object->GetComponent<TerrainBlock>();
        // Must come before the collider below, which finds its surface material through the new
        // block's tile index.
        if (oldBlock != nullptr && newBlock != nullptr) newBlock->TileIndex = oldBlock->TileIndex;
        if (MeshCollider* collider = water->Filter->GetComponent<MeshCollider>()) {
            SurfaceData* surface = TerrainConfig && newBlock != nullptr
                                       ? TerrainConfig->GetSurfaceDataFromIndex(newBlock->TileIndex)
                                       : nullptr;
            collider->SetSharedMaterial(surface == nullptr ? nullptr : surface->Material);
            if (MeshCollider* oldCollider = old->Filter->GetComponent<MeshCollider>())
                collider->SetSharedMesh(oldCollider->SharedMesh());
        }
        // Keeps the world position taken over from the old water; only the rotation is then reset
        // relative to the terrain.
        object->GetTransform()->SetParent(GetTransform(), true);
        object->GetTransform()->SetLocalRotation(Quaternion::Identity());
        if (water->FringesFilter && old->FringesFilter) water->FringesFilter->SetSharedMesh(old->FringesFilter->SharedMesh());
        if (water->EdgesFilter && old->EdgesFilter) water->EdgesFilter->SetSharedMesh(old->EdgesFilter->SharedMesh());
        Object::Destroy(old->GetGameObject());
    } else if (object != nullptr) {
        Log::Warning("Terrain '" + Name() + "': the water variant has no usable WaterBlockReplacement; the water stays");
        // The variant was made only to be looked at; without a usable component it goes again and
        // the old water stays in place.
        Object::DestroyImmediate(object);
    }
    UpdateGrassFXVisibility();
}

void Terrain::UpdateGrassFXVisibility() {
    const bool show = QualitySettingData::GetQualityInfo().EnableGrass;
    for (auto* map : {&_surfaceGrassParticles, &_surfaceGrassParticlesReflective}) {
        // Hidden systems are paused and lifted by 1000 units, not destroyed, so their particles
        // and the index ranges stored in the blocks stay valid for showing them again.
        for (auto& [asset, system] : *map) {
            if (!system) continue;
            if (show) system->Play();
            else system->Pause();
            system->GetTransform()->SetLocalPosition(show ? Vector3::Zero() : Vector3(0.0f, 1000.0f, 0.0f));
        }
    }
}

namespace {

TerrainNoiseSettings NoiseOf(const Terrain& terrain) {
    TerrainNoiseSettings s;
    s.BlockHeight = Terrain::BlockHeight;
    s.MaxHeight = terrain.MaxHeight;
    s.NoiseScalar = terrain.NoiseScalar;
    s.DetailHeight = terrain.DetailHeight;
    s.DetailNoiseScalar = terrain.DetailNoiseScalar;
    s.DetailThresholdRatio = terrain.DetailThresholdRatio;
    s.SeedNumber = terrain.SeedNumber;
    return s;
}

std::vector<TerrainBlockRecord> RecordsOf(const std::vector<TerrainBlock*>& blocks) {
    std::vector<TerrainBlockRecord> records;
    for (const TerrainBlock* block : blocks) {
        TerrainBlockRecord record;
        record.X = block->BlockX;
        record.Z = block->BlockZ;
        record.Tile = block->TileIndex;
        record.Heights = block->CachedHeights;
        // A stored corner of 0 can mean a whole cell or a split at corner 0, so -1 is written for
        // whole cells; MakeBlocksFromRecords turns it back into 0.
        record.Split = block->IsSplit() ? block->SplitUpperCorner : -1;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

void Terrain::CreateTerrain(IntPoint minBounds, IntPoint maxBounds) {
    // The blocks already under this root are passed along, inactive ones included, so the
    // generator knows which cells are taken.
    const std::vector<TerrainBlockRecord> existing = RecordsOf(GetComponentsInChildren<TerrainBlock>(true));
    RandomSeed seed(static_cast<float>(SeedNumber));
    // Without a configuration the generator gets an empty tile list, and MakeBlocksFromRecords
    // then logs an error and makes nothing.
    const std::vector<TerrainTile> tiles = TerrainConfig ? TerrainConfig->TerrainTiles : std::vector<TerrainTile>{};
    Blocks = TerrainGenerator::CreateTerrain(NoiseOf(*this), minBounds, maxBounds, existing,
                                             TerrainGenerator::GrassTiles(tiles), TerrainGenerator::RockTile(tiles), seed);
    MakeBlocksFromRecords();
    // Blocks only carries the new records into MakeBlocksFromRecords; from then on the block
    // objects hold the data.
    Blocks.clear();
}

void Terrain::ExpandTerrain(bool expandLeft, bool expandRight, bool expandUp, bool expandDown) {
    const std::vector<TerrainBlockRecord> existing = RecordsOf(GetComponentsInChildren<TerrainBlock>(true));
    const auto grow = TerrainGenerator::ExpandTerrain(existing, TileWidth, TileHeight, expandLeft, expandRight,
                                                      expandUp, expandDown);
    // An empty result means there is nothing to grow. CreateTerrain reads the existing blocks
    // again for itself, so only the new bounds are passed.
    if (grow) CreateTerrain(grow->Min, grow->Max);
}

void Terrain::DestroyTerrain() {
    // Destroying a first half takes the second half under it along, so a block in this list may
    // already be gone when its turn comes.
    for (TerrainBlock* block : GetComponentsInChildren<TerrainBlock>(true))
        if (!block->IsDestroyed()) Object::DestroyImmediate(block->GetGameObject());
    Blocks.clear();
}

}  // namespace qv
