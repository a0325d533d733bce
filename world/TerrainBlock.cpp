/*
 * Keeps one grid cell of terrain consistent across its tile, render mesh, collider, water object,
 * split partner, trees and grass. Awake repairs stored values before Start or an edit reads them;
 * UpdateSurface then turns the tile index into either a water object or a collider material with
 * atlas texture coordinates. PatchBlock rebuilds the links between blocks from the object
 * hierarchy, and the height brush reshapes the render mesh. Grass is planted into a particle
 * system shared with other blocks, so a block remembers only the index range of its own tufts, and
 * a coroutine flattens that range while the ball touches the block. The texture layout baseUVs is
 * static, so whichever block fills it first decides it for the rest.
 */
#include "world/TerrainBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "foundation/MathHelper.h"
#include "gameflow/GameFlowHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/GrassTufts.h"
#include "world/SurfaceData.h"
#include "world/Terrain.h"
#include "world/TerrainConfig.h"
#include "world/TerrainProp.h"
#include "world/WaterBlock.h"

namespace qv {

namespace {

constexpr float GRASS_RAY_LENGTH = 20.0f;
constexpr float BRUSH_STEP = 0.1f;
constexpr float BRUSH_MIN_HEIGHT = 0.5f;

// Gives log lines both the object name and the grid cell, so that a block can still be found when
// names repeat.
std::string BlockName(const TerrainBlock& block) {
    return "'" + block.Name() + "' (" + std::to_string(block.BlockX) + ", " + std::to_string(block.BlockZ) + ")";
}

// Copies the data rather than sharing it, so a later edit of the render mesh does not reach the
// collider until MatchMeshes runs again.
std::shared_ptr<CollisionMesh> ToCollisionMesh(const Mesh& mesh) {
    auto out = std::make_shared<CollisionMesh>();
    out->Vertices = mesh.Vertices();
    for (uint32_t index : mesh.Triangles()) out->Triangles.push_back(static_cast<int>(index));
    out->Uvs = mesh.Uv();
    return out;
}

std::shared_ptr<Mesh> ToRenderMesh(const CollisionMesh& hits, const std::string& name) {
    auto out = std::make_shared<Mesh>(name);
    out->SetVertices(hits.Vertices);
    std::vector<uint32_t> tris;
    for (int index : hits.Triangles) tris.push_back(static_cast<uint32_t>(index));
    out->SetTriangles(std::move(tris));
    // Texture coordinates are taken over only when there is one per vertex; otherwise the render
    // mesh is left without any, and UpdateSurface then cannot derive a layout from it.
    if (hits.Uvs.size() == hits.Vertices.size()) out->SetUv(hits.Uvs);
    out->RecalculateNormals();
    out->RecalculateBounds();
    return out;
}

// Two missing meshes count as equal, one missing mesh does not. The comparison is exact and
// depends on order: the same triangles listed from another starting corner count as different.
// Texture coordinates are not compared.
bool SameGeometry(const CollisionMesh* hits, const Mesh* mesh) {
    if (hits == nullptr || mesh == nullptr) return hits == nullptr && mesh == nullptr;
    if (hits->Vertices.size() != mesh->Vertices().size()) return false;
    for (size_t i = 0; i < hits->Vertices.size(); ++i)
        if (hits->Vertices[i].x != mesh->Vertices()[i].x || hits->Vertices[i].y != mesh->Vertices()[i].y ||
            hits->Vertices[i].z != mesh->Vertices()[i].z)
            return false;
    const std::vector<uint32_t> tris = mesh->Triangles();
    if (tris.size() != hits->Triangles.size()) return false;
    for (size_t i = 0; i < tris.size(); ++i)
        if (static_cast<int>(tris[i]) != hits->Triangles[i]) return false;
    return true;
}

// A collider whose mesh is not the block's render mesh takes the render mesh; a block without a
// render mesh takes the collider's instead.
void MatchMeshes(TerrainBlock& block) {
    MeshCollider* hits = block.MeshHits.Get();
    if (hits == nullptr) return;
    MeshFilter* filter = block.Filter.Get();
    const Mesh* render = filter ? filter->SharedMesh().get() : nullptr;
    if (SameGeometry(hits->SharedMesh().get(), render)) return;
    // An empty render mesh is treated like a missing one, so it cannot wipe out a collider that
    // still has its shape.
    if (render != nullptr && render->VertexCount() > 0) {
        hits->SetSharedMesh(ToCollisionMesh(*render));
    } else if (hits->SharedMesh() && filter != nullptr) {
        filter->SetSharedMesh(ToRenderMesh(*hits->SharedMesh(), block.Name()));
    }
}

// The renderer is looked up on the filter's object and not taken from the block's Renderer field,
// so this works even when that field is unset. A missing filter, renderer or collider is skipped.
void SetRendererAndColliderOn(TerrainBlock& block, bool on) {
    if (block.Filter) {
        if (qv::Renderer* renderer = block.Filter->GetComponent<qv::Renderer>()) renderer->SetEnabled(on);
    }
    if (block.MeshHits) block.MeshHits->SetEnabled(on);
}

// An empty result means that there is no template to compare with; callers treat that as matching
// no water object.
std::optional<int> UidOf(ResourceRef<TemplateAsset>& ref) {
    TemplateAsset* asset = ref.Get();
    return asset ? WaterBlock::TemplateUID(*asset) : std::nullopt;
}

// The ball may touch with a collider on a child object, so the object that carries the rigid body
// is compared as well. Without a hook, or while there is no ball, nothing counts as the ball.
bool IsTheBall(const Collision& collision) {
    if (!GameFlowHooks::FindBall) return false;
    GameObject* ball = GameFlowHooks::FindBall();
    if (ball == nullptr) return false;
    if (collision.GetGameObject() == ball) return true;
    const Rigidbody* body = collision.GetRigidbody();
    return body != nullptr && body->GetGameObject() == ball;
}

}  // namespace

// The grass range, the touching ball and the shared baseUVs are not visited: they are state of the
// running game, and have to be set up again by planting grass, by contact and by the first texture
// mapping.
void TerrainBlock::VisitFields(FieldVisitor& v) {
    v.Field("Config", Config);
    v.Field("Filter", Filter);
    v.Field("MeshHits", MeshHits);
    v.Field("Renderer", Renderer);
    v.FieldEnum("SurfaceType", SurfaceType, TerrainTile::TileTypeNames());
    v.Field("TileIndex", TileIndex);
    v.Field("BlockX", BlockX);
    v.Field("BlockZ", BlockZ);
    v.Field("CachedHeights", CachedHeights);
    v.Field("CachedVerts", CachedVerts);
    v.Field("CachedTris", CachedTris);
    v.Field("CachedUVs", CachedUVs);
    v.Field("CachedWater", CachedWater);
    v.Field("HeightLayer", HeightLayer);
    v.Field("SplitUpperCorner", SplitUpperCorner);
    v.Field("OtherSplitBlock", OtherSplitBlock);
    v.Field("VertDistToBoundary", VertDistToBoundary);
    v.Field("Water", Water);
    v.Field("Trees", Trees);
    v.Field("IsLocked", IsLocked);
}

void TerrainBlock::Awake() {
    if (!Renderer) Renderer = GetComponent<qv::Renderer>();
    CheckStoredMesh();
    // EdgeIsFolded does modulo arithmetic on this corner, and in C++ a negative left side gives a
    // negative remainder: with -3, (-3 + 1) % 4 is -2, which matches no edge from 0 to 3. Wrapping
    // here keeps the later arithmetic in range.
    if (SplitUpperCorner < 0 || SplitUpperCorner > 3) {
        Log::Warning("TerrainBlock " + BlockName(*this) + ": split corner " + std::to_string(SplitUpperCorner) +
                     " is not 0 to 3; using " + std::to_string(BlockMesh::Wrap(SplitUpperCorner)));
        SplitUpperCorner = BlockMesh::Wrap(SplitUpperCorner);
    }
}

void TerrainBlock::CheckStoredMesh() {
    // A block whose stored arrays do not fit the layout is built from its mesh instead, as a block
    // that never had them.
    if (!CachedHeights.empty() && CachedHeights.size() != static_cast<size_t>(BlockMesh::SURFACE_VERTEX_COUNT)) {
        Log::Warning("TerrainBlock " + BlockName(*this) + ": " + std::to_string(CachedHeights.size()) +
                     " stored heights instead of 16; they are dropped and the block keeps its mesh");
        CachedHeights.clear();
    }
    // The three arrays are only usable together. All empty is the normal state of a block without
    // stored data and is not reported; if only some are filled, the sizes fail the test below and
    // all three are dropped.
    const bool cachedEmpty = CachedVerts.empty() && CachedTris.empty() && CachedUVs.empty();
    bool cachedFit = CachedVerts.size() == static_cast<size_t>(BlockMesh::VERTEX_COUNT) &&
                     CachedUVs.size() == static_cast<size_t>(BlockMesh::VERTEX_COUNT) &&
                     CachedTris.size() == static_cast<size_t>(BlockMesh::INDEX_COUNT);
    // Matching sizes are not enough, as an index of VERTEX_COUNT or more would read past the
    // vertices. One bad index rejects the whole set.
    for (int index : CachedTris) cachedFit = cachedFit && index >= 0 && index < BlockMesh::VERTEX_COUNT;
    if (!cachedEmpty && !cachedFit) {
        Log::Warning("TerrainBlock " + BlockName(*this) + ": the stored mesh arrays (" +
                     std::to_string(CachedVerts.size()) + " vertices, " + std::to_string(CachedUVs.size()) +
                     " texture coordinates, " + std::to_string(CachedTris.size()) +
                     " indices) do not fit the block layout; they are dropped");
        CachedVerts.clear();
        CachedUVs.clear();
        CachedTris.clear();
    }
}

void TerrainBlock::Start() {
    if (!MeshHits || !Config) return;
    const TerrainTile* tile = TileOrReport("its collider keeps its material");
    if (tile == nullptr) return;
    // A tile without surface data clears the collider's material, while an index outside the table
    // returns above and leaves the material alone.
    MeshHits->SetSharedMaterial(tile->SurfaceData ? tile->SurfaceData->Material : nullptr);
}

const TerrainTile* TerrainBlock::TileOrReport(const char* operation) const {
    // A block without a tile table returns null silently; only an index outside an existing table
    // is logged. The operation text tells the reader of the log what the caller does instead.
    if (!Config) return nullptr;
    const TerrainTile* tile = Config->GetTile(TileIndex);
    if (tile == nullptr)
        Log::Warning("TerrainBlock " + BlockName(*this) + ": tile index " + std::to_string(TileIndex) +
                     " is outside the table of " + std::to_string(Config->TileCount()) + " tiles; " + operation);
    return tile;
}

// The stored flag counts as well as the live object, so a block can be water before its water
// object exists or when it has none.
bool TerrainBlock::IsWater() const { return CachedWater || static_cast<bool>(Water); }

// Both halves point at each other through OtherSplitBlock, so the link alone cannot tell them
// apart; the transform hierarchy decides which one is the parent.
bool TerrainBlock::IsSplitParent() const {
    const TerrainBlock* other = OtherSplitBlock.Get();
    return other != nullptr && other->GetTransform()->Parent() == GetTransform();
}

bool TerrainBlock::IsSplitChild() const {
    const TerrainBlock* other = OtherSplitBlock.Get();
    return other != nullptr && GetTransform()->Parent() == other->GetTransform();
}

// Water blocks pass whatever the filter is, so a caller that wants one surface type without water
// has to exclude it separately.
bool TerrainBlock::MatchesFilter(TerrainTile::ETileType filter) const {
    return SurfaceType == filter || SurfaceType == TerrainTile::Water;
}

// The result is in mesh space, without the height of the block's own transform. Zero also stands
// for a missing or too small mesh, so it does not prove that the ground is flat.
float TerrainBlock::GetAverageHeight() const {
    if (!Filter || !Filter->SharedMesh() || Filter->SharedMesh()->VertexCount() < 16) return 0.0f;
    const std::vector<Vector3>& verts = Filter->SharedMesh()->Vertices();
    float sum = 0.0f;
    for (int corner : BlockMesh::CORNERS) sum += verts[static_cast<size_t>(corner)].y;
    return sum / 4.0f;
}

void TerrainBlock::GetCorners(std::array<Vector3, 4>& corners) const {
    // Filling first means the caller gets four zero vectors, not leftovers of an earlier call,
    // when the mesh is missing or has fewer than 16 vertices.
    corners.fill(Vector3::Zero());
    if (!Filter || !Filter->SharedMesh() || Filter->SharedMesh()->VertexCount() < 16) return;
    const std::vector<Vector3>& verts = Filter->SharedMesh()->Vertices();
    for (size_t i = 0; i < 4; ++i) corners[i] = verts[static_cast<size_t>(BlockMesh::CORNERS[i])];
}

// The two folded edges are the ones that follow the upper corner, counted around the cell: corner
// 3 gives (3 + 1) % 4 = 0 and (3 + 2) % 4 = 1. An unsplit block has none.
bool TerrainBlock::EdgeIsFolded(int edgeIdx) const {
    if (!IsSplit()) return false;
    return edgeIdx == (SplitUpperCorner + 1) % 4 || edgeIdx == (SplitUpperCorner + 2) % 4;
}

void TerrainBlock::UpdateSurface() {
    if (!Filter || !Filter->SharedMesh() || !Config) return;
    Mesh& mesh = *Filter->SharedMesh();
    const int count = Config->TileCount();
    if (count == 0) {
        Log::Warning("TerrainBlock " + BlockName(*this) + ": the tile table is empty; the surface is left as it is");
        return;
    }
    if (!Config->IsValidTileIndex(TileIndex)) {
        // Tile 1 is the first ground tile of the table (0 is the walls' edge); a table that short has
        // only its first entry to offer.
        const int repaired = std::min(1, count - 1);
        Log::Warning("TerrainBlock " + BlockName(*this) + ": tile index " + std::to_string(TileIndex) +
                     " is outside the table of " + std::to_string(count) + " tiles; using tile " +
                     std::to_string(repaired));
        TileIndex = repaired;
    }
    TerrainTile& tile = Config->TerrainTiles[static_cast<size_t>(TileIndex)];
    SurfaceType = tile.TileType;

    if (tile.TileType == TerrainTile::Water) {
        const std::optional<int> uid = UidOf(tile.Block);
        // Water made from another template, or water whose tile no longer offers a usable
        // template, is removed at once, so that the block does not hold two water objects. Water
        // with the matching UID is kept by the return below, which makes repeated calls harmless
        // to it.
        if (Water && (!uid || Water->UID != *uid)) {
            Object::DestroyImmediate(Water->GetGameObject());
            Water = nullptr;
        }
        if (Water) return;
        TemplateAsset* water = tile.Block.Get();
        if (water == nullptr || !uid) {
            Log::Warning("TerrainBlock " + BlockName(*this) + ": water tile " + std::to_string(TileIndex) +
                         " has no water template with a WaterBlock");
            return;
        }
        GameObject* instance = Instantiate(*water, GetTransform()->Position(), GetTransform()->Rotation());
        if (instance == nullptr) return;
        // The parent is set with the world pose kept, and the local pose is then reset, so the
        // water ends up exactly at the block's origin and turned with it.
        instance->GetTransform()->SetParent(GetTransform(), true);
        instance->GetTransform()->SetLocalPosition(Vector3::Zero());
        instance->GetTransform()->SetLocalRotation(Quaternion::Identity());
        Water = instance->GetComponent<WaterBlock>();
        // The water object takes the place of the ground, so the block's own mesh is neither drawn
        // nor hit until the tile changes back to a dry one.
        SetRendererAndColliderOn(*this, false);
        return;
    }

    if (Water) {
        Object::DestroyImmediate(Water->GetGameObject());
        Water = nullptr;
        SetRendererAndColliderOn(*this, true);
    }
    if (MeshHits) MeshHits->SetSharedMaterial(tile.SurfaceData ? tile.SurfaceData->Material : nullptr);

    // The layout is taken once from the first mesh that has texture coordinates. Later calls map
    // from this normalised layout and not from the mesh's current coordinates, which already lie
    // inside an atlas cell and would be squeezed into a cell a second time.
    if (baseUVs.empty()) {
        if (mesh.Uv().empty()) return;
        baseUVs = BlockMesh::NormaliseBaseUVs(mesh.Uv());
        if (baseUVs.empty()) return;
    }
    std::vector<Vector2> uvs(baseUVs.size());
    ApplyTileUVs(mesh.Vertices(), baseUVs, uvs);
    mesh.SetUv(std::move(uvs));
}

void TerrainBlock::GetTileRects(Rect& sideRect, Rect& surfaceRect) {
    // Without a usable atlas the whole texture stands for every cell, so drawing goes on.
    sideRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    surfaceRect = Rect(0.0f, 1.0f, 1.0f, 1.0f);
    if (!Config) return;
    int edgeCell = 0;
    // The sides use the first tile of type Edge, whichever tile the block has. What counts is the
    // tile's Index, its cell in the atlas, and not its position in the table; without an Edge tile
    // the sides use cell 0.
    for (const TerrainTile& tile : Config->TerrainTiles)
        if (tile.TileType == TerrainTile::Edge) {
            edgeCell = tile.Index;
            break;
        }
    const TerrainTile* own = TileOrReport("its top is drawn with atlas cell 0");
    int surfaceCell = own ? own->Index : 0;
    const std::optional<AtlasLayout>& atlas = Config->Atlas();
    if (!atlas) return;
    // CheckAtlas has reported cells outside the atlas already.
    const int cellCount = atlas->CellsPerRow() * (atlas->Height() / atlas->CellHeight());
    if (edgeCell < 0 || edgeCell >= cellCount) edgeCell = 0;
    if (surfaceCell < 0 || surfaceCell >= cellCount) surfaceCell = 0;
    sideRect = atlas->SideRect(edgeCell);
    surfaceRect = atlas->SurfaceRect(surfaceCell);
}

void TerrainBlock::ApplyTileUVs(const std::vector<Vector3>& verts, const std::vector<Vector2>& BaseUVs,
                                std::vector<Vector2>& uvs) {
    // The caller's layout is used only while the shared one is empty; after that the argument has
    // no effect, so passing another layout needs ResetSharedLayout first.
    if (baseUVs.empty()) baseUVs = BaseUVs;
    Rect side;
    Rect surface;
    GetTileRects(side, surface);
    BlockMesh::MapUVs(verts, baseUVs, side, surface, uvs);
}

void TerrainBlock::PatchBlock(Terrain& terrain) {
    // Water link: a water object under a block belongs to that block.
    if (WaterBlock* w = GetComponentInChildren<WaterBlock>()) {
        Transform* parent = w->GetTransform()->Parent();
        // The search also reaches water under a split half, so the link is given to the water's
        // direct parent, which need not be this block.
        TerrainBlock* b = parent ? parent->GetComponent<TerrainBlock>() : nullptr;
        if (b != nullptr) {
            if (Water.Get() != w) b->Water = w;
            b->SurfaceType = TerrainTile::Water;
            if (TerrainConfig* config = terrain.TerrainConfig.Get()) {
                // The tile index is recovered by comparing template UIDs, and the first matching
                // water tile wins. Without a match the index stays as it was, although the surface
                // type is already water.
                for (size_t i = 0; i < config->TerrainTiles.size(); ++i) {
                    TerrainTile& tile = config->TerrainTiles[i];
                    if (tile.TileType != TerrainTile::Water) continue;
                    const std::optional<int> uid = UidOf(tile.Block);
                    if (uid && *uid == w->UID) {
                        b->TileIndex = static_cast<int>(i);
                        break;
                    }
                }
            }
        }
    }

    // Split link: the other half of a split cell hangs under the first half.
    TerrainBlock* p = nullptr;
    // The search returns this block too, so it has to be skipped to find the other half.
    for (TerrainBlock* candidate : GetComponentsInChildren<TerrainBlock>())
        if (candidate != this) {
            p = candidate;
            break;
        }
    // A child half finds no block below itself, so p is null although its link is right: when the
    // linked block is this block's parent, the link is kept. Otherwise the hierarchy wins, and the
    // link becomes the block found, or null if there is none.
    if (p != OtherSplitBlock.Get()) {
        if (!OtherSplitBlock)
            OtherSplitBlock = p;
        else if (GetTransform()->Parent() != OtherSplitBlock->GetTransform())
            OtherSplitBlock = p;
        else
            p = OtherSplitBlock.Get();
    }
    if (p != nullptr) {
        p->OtherSplitBlock = this;
        // The other half may only now receive a render mesh from its collider, and its split
        // corner is read from that mesh, so this has to come before its UpdateSplitCorner.
        MatchMeshes(*p);
        UpdateSplitCorner();
        p->UpdateSplitCorner();
    }

    // Stray children left by earlier edits.
    Transform* self = GetTransform();
    // Counted downwards because DestroyImmediate takes the child out of the list; counting upwards
    // would skip the child that moves into its place.
    for (int i = self->ChildCount() - 1; i >= 0; --i) {
        Transform* child = self->GetChild(i);
        if (child == nullptr) continue;
        GameObject* object = child->GetGameObject();
        if (object->GetComponent<WaterBlock>() != nullptr && Water && Water->GetGameObject() != object) {
            Object::DestroyImmediate(object);
            continue;
        }
        // Extra blocks are removed only when a split partner is known, so this test must follow
        // the link repair above, or the real half could be destroyed.
        if (object->GetComponent<TerrainBlock>() != nullptr && OtherSplitBlock &&
            OtherSplitBlock->GetGameObject() != object)
            Object::DestroyImmediate(object);
    }

    MatchMeshes(*this);
}

// Returns true only when the corner really changed. A shape that does not reveal an upper corner
// keeps the stored one.
bool TerrainBlock::UpdateSplitCorner() {
    if (!Filter || !Filter->SharedMesh()) return false;
    const std::optional<int> upper = BlockMesh::SplitUpperCornerFromVerts(Filter->SharedMesh()->Vertices());
    if (!upper || *upper == SplitUpperCorner) return false;
    SplitUpperCorner = *upper;
    return true;
}

bool TerrainBlock::RaiseTerrain(TerrainBlock& block, Vector3 sourcePos, float innerRadius, float outerRadius,
                                float opacity) {
    return Brush(block, sourcePos, innerRadius, outerRadius, opacity, nullptr);
}

bool TerrainBlock::SetHeight(TerrainBlock& block, Vector3 sourcePos, float height, float innerRadius,
                             float outerRadius, float opacity) {
    return Brush(block, sourcePos, innerRadius, outerRadius, opacity, &height);
}

// Shared by both brushes: a null target adds the step to the height, a target moves the height
// towards it without passing it. Only the render mesh is changed here; the collider and the cached
// heights are not. The result tells whether a vertex was inside the brush, even if its height was
// already at the target.
bool TerrainBlock::Brush(TerrainBlock& block, Vector3 sourcePos, float innerRadius, float outerRadius, float opacity,
                         const float* targetHeight) {
    if (!block.Filter || !block.Filter->SharedMesh()) {
        Log::Warning("TerrainBlock " + BlockName(block) + ": the height brush needs a mesh");
        return false;
    }
    Mesh& mesh = *block.Filter->SharedMesh();
    std::vector<Vector3> verts = mesh.Vertices();
    const Vector3 origin = block.GetTransform()->Position();
    const float band = outerRadius - innerRadius;
    bool moved = false;
    // Only the surface vertices are weighed by the brush; the side walls follow in SyncSideTops.
    // The minimum keeps a mesh with fewer vertices from being read past its end.
    const size_t surfaceCount = std::min(verts.size(), static_cast<size_t>(BlockMesh::SURFACE_VERTEX_COUNT));
    for (size_t i = 0; i < surfaceCount; ++i) {
        const Vector3 p = origin + verts[i];
        const float dx = sourcePos.x - p.x;
        const float dz = sourcePos.z - p.z;
        const float weight =
            Mathf::Clamp01(MathHelper::GetFraction(std::sqrt(dx * dx + dz * dz), outerRadius, innerRadius));
        float step = opacity * BRUSH_STEP * weight;
        // Softens the brush near the boundary when its falloff band is wider than the vertex's
        // distance: a band of 2 and a distance of 0.5 scale a step of 0.1 by 0.25 to 0.025. The
        // test also keeps the division away from a zero band when distances are not negative.
        if (i < block.VertDistToBoundary.size() && band > block.VertDistToBoundary[i])
            step *= block.VertDistToBoundary[i] / band;
        // Untouched vertices are left out before the minimum height applies; otherwise a stroke
        // elsewhere on the block would lift low vertices up to it.
        if (step == 0.0f) continue;
        float& y = verts[i].y;
        y = targetHeight ? std::max(Mathf::MoveTowards(y, *targetHeight, step), BRUSH_MIN_HEIGHT)
                         : std::max(y + step, BRUSH_MIN_HEIGHT);
        moved = true;
    }
    // The walls have their own copies of the rim vertices; without this step gaps would open
    // between the raised top and the sides. It has to run before the vertices are handed to the
    // mesh.
    BlockMesh::SyncSideTops(verts);
    mesh.SetVertices(std::move(verts));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return moved;
}

void TerrainBlock::UpdateTrees() {
    if (!MeshHits) return;
    for (const Ref<TerrainProp>& tree : Trees) {
        if (!tree) continue;
        Transform* t = tree->GetTransform();
        RaycastHit hit;
        // The ray starts 10 above the tree and is 20 long, so it finds ground up to 10 above or
        // below the tree's present height: a tree at 3 is tested from 13 down to -7. It is cast
        // against this block's collider alone, and a tree that misses it stays where it is.
        const Ray ray(t->Position() + Vector3(0.0f, 10.0f, 0.0f), Vector3::Down());
        if (!MeshHits->Raycast(ray, hit, 20.0f)) continue;
        Vector3 p = t->Position();
        p.y = hit.Point.y;
        t->SetPosition(p);
    }
}

void TerrainBlock::AddGrassParticles(ParticleSystem* Particles, ParticleSystem* ReflectiveParticles,
                                     float probability) {
    if (Particles == nullptr) return;
    _grassParticleSystem = Particles;
    // Tufts are emitted into a system that may already hold those of other blocks, so the counts
    // before and after mark this block's share: 40 before and 52 after give the half-open range 40
    // to 52.
    const int before = Particles->ParticleCount();
    const std::uint32_t mask = LayerMask::GetMask({"EditorOnly"});

    const GrassTufts::GroundRay ground = [mask](Vector3 origin) -> std::optional<Vector3> {
        // Trigger volumes are ignored so that a tuft is not placed on one. A miss is passed on as
        // no ground at that spot.
        RaycastHit hit;
        if (!Physics::Raycast(origin, Vector3::Down(), hit, GRASS_RAY_LENGTH, mask, QueryTriggerInteraction::Ignore))
            return std::nullopt;
        return hit.Point;
    };
    // The tufts are emitted in the system's own space, whatever its object's pose.
    Transform* system = Particles->GetTransform();
    const bool local = Particles->Space() == SimulationSpace::Local;
    const GrassTufts::ToSystemSpace toSystem = [system, local](Vector3 world) {
        return local ? system->InverseTransformPoint(world) : world;
    };
    const GrassTufts::Draws draws{[] { return Random::Value(); }, [](int lo, int hi) { return Random::Range(lo, hi); }};

    const std::vector<GrassTuft> tufts =
        GrassTufts::Plan(GetTransform()->Position(), GetTransform()->Rotation(),
                         IsSplit() ? std::optional<int>(SplitUpperCorner) : std::nullopt, probability, ground,
                         toSystem, draws);
    const float startSize = Particles->StartSize();
    for (const GrassTuft& tuft : tufts) {
        EmitParams params;
        params.Position = tuft.Position;
        params.Velocity = Vector3::Zero();
        params.StartSize = startSize * tuft.SizeScale;
        // The longest possible lifetime keeps tufts from expiring; a particle that vanished would
        // shift the index ranges the blocks remember.
        params.StartLifetime = std::numeric_limits<float>::max();
        params.StartColor = Particles->StartColor();
        params.Rotation3D = tuft.Rotation;
        Particles->Emit(params, 1);
        if (tuft.Reflective && ReflectiveParticles != nullptr) {
            EmitParams reflected = params;
            // The planned position holds only for the main system's space. If the reflective
            // system uses another space or another transform, the position goes through world
            // space first; otherwise it can be reused unchanged.
            if (ReflectiveParticles->Space() != Particles->Space() ||
                ReflectiveParticles->GetTransform() != Particles->GetTransform()) {
                const Vector3 world = local ? system->TransformPoint(tuft.Position) : tuft.Position;
                reflected.Position = ReflectiveParticles->Space() == SimulationSpace::Local
                                         ? ReflectiveParticles->GetTransform()->InverseTransformPoint(world)
                                         : world;
            }
            ReflectiveParticles->Emit(reflected, 1);
        }
    }
    const int after = Particles->ParticleCount();
    if (after > before) {
        _grassPartStartIdx = before;
        _grassPartEndIdx = after;
    }
}

void TerrainBlock::SetGrassRange(ParticleSystem* system, int start, int end) {
    // An empty range or a missing system leaves the earlier range in place instead of clearing it.
    if (system == nullptr || end <= start) return;
    _grassParticleSystem = system;
    _grassPartStartIdx = start;
    _grassPartEndIdx = end;
}

void TerrainBlock::OnCollisionEnter(const Collision& collision) {
    // While a ball is already recorded no further contact is taken, so repeated contacts do not
    // start more loops. Blocks without grass have nothing to flatten and skip the ball lookup.
    if (_collidingBall || !_grassParticleSystem || !IsTheBall(collision)) return;
    // Has to be set before the coroutine starts, as the loop ends as soon as it finds no ball.
    _collidingBall = collision.GetTransform();
    StartCoroutine(UpdateBallCollision());
}

void TerrainBlock::OnCollisionExit(const Collision& collision) {
    // Leaving only clears the reference; the coroutine notices this at its next turn and ends by
    // itself.
    if (_collidingBall && collision.GetTransform() == _collidingBall.Get()) _collidingBall = nullptr;
}

Routine TerrainBlock::UpdateBallCollision() {
    if (ParticleSystem* system = _grassParticleSystem.Get()) {
        if (_grassParticles.size() != static_cast<size_t>(system->ParticleCount())) system->GetParticles(_grassParticles);
    }
    while (true) {
        // Both references are read again after each pause, because the ball may have left or
        // either object may have been destroyed in the meantime.
        ParticleSystem* system = _grassParticleSystem.Get();
        Transform* ball = _collidingBall.Get();
        if (ball == nullptr || system == nullptr) break;
        // Read afresh each frame because SetParticles writes the whole buffer back; an old copy
        // would undo what other blocks sharing the system have changed.
        system->GetParticles(_grassParticles);
        // The particles live in the system's space; the ball is brought there before comparing.
        const Vector3 ballPos = system->Space() == SimulationSpace::Local
                                    ? system->GetTransform()->InverseTransformPoint(ball->Position())
                                    : ball->Position();
        // Only this block's range is flattened, and the buffer is written back only when Flatten
        // reports a change, which saves the copy while the ball lies still.
        if (GrassTufts::Flatten(_grassParticles, _grassPartStartIdx, _grassPartEndIdx, ballPos, system->StartSize()))
            system->SetParticles(_grassParticles);
        co_await NextFrame();
    }
}

}  // namespace qv
