#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/IntPoint.h"
#include "world/IntPoint3.h"
#include "world/TerrainBlockRecord.h"
#include "world/TerrainTile.h"

namespace qv {

// One block as the build sees it: a copy of what it needs, read once before the build starts, so that
// objects destroyed on the way (old water objects) cannot change the answers of later passes.
struct BuildBlock {
    int X = 0;
    int Z = 0;
    int TileIndex = 0;
    TerrainTile::ETileType SurfaceType = TerrainTile::None;
    // 16 surface heights; empty: the stored mesh below is used as it is.
    std::vector<float> Heights;
    // The stored mesh, used only when it has the block layout (48 vertices, 126 indices).
    std::vector<Vector3> StoredVerts;
    std::vector<int> StoredTris;
    std::vector<Vector2> StoredUVs;
    bool IsWater = false;
    // Index of the other half of a split cell in the block list, or -1.
    int Other = -1;
    int SplitUpperCorner = 0;
    bool IsSplitParent = false;
    int HeightLayer = 0;
    // The block's atlas rectangles (sides, top).
    Rect SideRect{0, 0, 1, 1};
    Rect SurfaceRect{0, 1, 1, 1};

    bool IsSplit() const { return Other >= 0; }
    // Split, and edge is one of the two sides that meet at the corner this half folds away.
    bool EdgeIsFolded(int edgeIdx) const;
};

struct BuildTile {
    TerrainTile::ETileType Type = TerrainTile::None;
    bool HasSurface = false;
    bool HasFringe = false;
    // The surface's text form for the collision object's name: its name and type in parentheses.
    std::string SurfaceName;
    std::vector<TerrainTile::ETileType> FringeAgainst;
    // Of the water variant this tile builds (water tiles only).
    float FoamLength = 0.3f;
};

struct TerrainBuildInput {
    std::vector<BuildBlock> Blocks;
    std::vector<BuildTile> Tiles;
    // The terrain root's pose: cast shadows are found in world space and stored back in the terrain's.
    Vector3 TerrainPosition = Vector3::Zero();
    Quaternion TerrainRotation = Quaternion::Identity();
    // The forward direction of the directional light that casts the island's shadow, when there is one
    // (a hole is played, the terrain may cast shadows, and such a light is on).
    std::optional<Vector3> LightForward;
};

// The build input of hole-file records (as validated: a split pair's halves next to each other, the
// first being the parent half), for tools and tests that build an island without its objects.
TerrainBuildInput MakeBuildInput(const std::vector<TerrainBlockRecord>& records, const std::vector<BuildTile>& tiles);

// The combined objects the terrain makes, as plain meshes in the terrain's local space.
enum class TerrainMeshKind { Hits, Render, Fringe, Water, WaterFoam, WaterEdge, CornerShadow, Shadow, Walls };

struct TerrainMeshRecord {
    TerrainMeshKind Kind = TerrainMeshKind::Render;
    std::string Name;
    std::vector<Vector3> Verts;
    std::vector<int> Tris;
    std::vector<Vector2> UVs;
    int TileIndex = 0;
    TerrainTile::ETileType SurfaceType = TerrainTile::None;
    // Where the object sits relative to the terrain root (water and shadows are lifted a little).
    Vector3 Offset = Vector3::Zero();
    // Water: the index of the water mesh record this foam or edge mesh belongs to.
    int Owner = -1;
};

struct TerrainBuildResult {
    std::vector<TerrainMeshRecord> Meshes;
    // Ground extent of the block positions (x is world x, y is world z), always holding the origin.
    Rect Bounds{0, 0, 0, 0};
    // What went wrong, one line each; the build goes on past every one of them.
    std::vector<std::string> Errors;

    int Count(TerrainMeshKind kind) const;
    const TerrainMeshRecord* Find(TerrainMeshKind kind, int nth = 0) const;
    const TerrainMeshRecord* FindByName(const std::string& name) const;
};

// Combines the blocks of one island into a few meshes, as a list of steps. Each step ends at a point
// where the caller may wait for the next frame; `CheckpointAfter` tells whether it may. The steps do
// not touch any scene object, so the whole build runs (and is checked) without a renderer or physics.
class TerrainBuilder {
public:
    static constexpr float WAIT_THRESHOLD = 0.2f;

    explicit TerrainBuilder(TerrainBuildInput input);

    // Called before every step with its name; tests make chosen steps slow or fail through it.
    static inline std::function<void(const std::string& step)> StepHook;

    int StepCount() const { return static_cast<int>(_steps.size()); }
    bool CheckpointAfter(int step) const { return _steps[static_cast<size_t>(step)].Checkpoint; }
    // What the step works on ("rebuild", "tile 2 merge", "shadow 5", ...).
    const std::string& StepName(int step) const { return _steps[static_cast<size_t>(step)].Name; }
    void RunStep(int step);
    bool Done() const { return _next >= StepCount(); }
    // Runs steps from where the last call stopped until the real time since frameStart (read from the
    // clock) exceeds the threshold at a checkpoint, or until the build is done. True when done.
    bool RunFrame(const std::function<double()>& clock, double frameStart, float threshold = WAIT_THRESHOLD);
    // Runs every remaining step at once.
    void RunAll();
    int NextStep() const { return _next; }

    const TerrainBuildInput& Input() const { return _in; }
    const TerrainBuildResult& Result() const { return _out; }
    TerrainBuildResult TakeResult() { return std::move(_out); }
    // The block's mesh as the build uses it (after the rebuild step).
    const std::vector<Vector3>& VertsOf(int block) const { return _verts[static_cast<size_t>(block)]; }
    const std::vector<Vector2>& UVsOf(int block) const { return _uvs[static_cast<size_t>(block)]; }
    bool HasMesh(int block) const { return !_verts[static_cast<size_t>(block)].empty(); }

    // Sides as grid steps: 0 -> (0, -1), 1 -> (1, 0), 2 -> (0, 1), else (-1, 0).
    static IntPoint DirFromSide(int side);

private:
    struct Step {
        std::string Name;
        std::function<void()> Work;
        bool Checkpoint = true;
    };

    void Rebuild();
    void TileMerge(int tileIdx);
    void TileFringe(int tileIdx);
    void WaterMeshes(int tileIdx);
    void WaterObject();
    void ShadowPrepare();
    void ShadowBlock(int block);
    void ShadowObjects();
    void WallBlock(int block);
    void Final();

    const BuildBlock* BlockAt(int x, int z) const;
    int IndexAt(int x, int z) const;
    float HeightAt(int block, int vertex) const { return _verts[static_cast<size_t>(block)][static_cast<size_t>(vertex)].y; }

    TerrainBuildInput _in;
    TerrainBuildResult _out;
    std::vector<Step> _steps;
    int _next = 0;

    // The cell key's own hash (x XOR z) puts a whole island into a few buckets; the build spreads them.
    struct CellHash {
        size_t operator()(const IntPoint& p) const noexcept {
            return std::hash<long long>()((static_cast<long long>(p.x) << 32) ^ static_cast<unsigned>(p.y));
        }
    };
    std::unordered_map<IntPoint, int, CellHash> _blockLocs;
    std::vector<std::vector<Vector3>> _verts;
    std::vector<std::vector<int>> _tris;
    std::vector<std::vector<Vector2>> _uvs;
    std::vector<Vector3> _mergeVerts;
    std::vector<int> _mergeTris;
    std::vector<Vector2> _mergeUVs;
    // Water being built between its two steps.
    TerrainMeshRecord _water;
    TerrainMeshRecord _foam;
    TerrainMeshRecord _edges;
    bool _waterBuilt = false;
    IntPoint _waterMin;
    // Shadows and walls.
    TerrainMeshRecord _shadow;
    TerrainMeshRecord _cornerShadow;
    struct SideHash {
        size_t operator()(const IntPoint3& p) const noexcept {
            return CellHash()(IntPoint(p.x, p.y)) * 4u + static_cast<size_t>(p.z);
        }
    };
    std::unordered_set<IntPoint3, SideHash> _madeShadows;
    TerrainMeshRecord _walls;
};

}  // namespace qv
