#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "world/BlockMesh.h"
#include "world/TerrainTile.h"

namespace qv {

class Terrain;
class TerrainConfig;
class TerrainProp;
class WaterBlock;

// One square cell of a terrain's grid: its tile, its sixteen surface heights, an optional diagonal
// split into two halves, an optional water object, the trees on it, and its own mesh and collider.
// The combined collision objects of a built terrain are blocks too: they are what the ball meets.
class TerrainBlock : public Behaviour {
public:
    static constexpr int EdgeVertStartIdx = BlockMesh::EDGE_VERT_START_IDX;
    static constexpr std::array<int, 4> Edge1 = BlockMesh::EDGES[0];
    static constexpr std::array<int, 4> Edge2 = BlockMesh::EDGES[1];
    static constexpr std::array<int, 4> Edge3 = BlockMesh::EDGES[2];
    static constexpr std::array<int, 4> Edge4 = BlockMesh::EDGES[3];
    static constexpr std::array<std::array<int, 4>, 4> Edges = BlockMesh::EDGES;
    // Shared by every block for the whole run: the first texture layout that is needed stays in use.
    static inline std::vector<Vector2> baseUVs;

    Ref<TerrainConfig> Config;
    Ref<MeshFilter> Filter;
    Ref<MeshCollider> MeshHits;
    Ref<qv::Renderer> Renderer;
    TerrainTile::ETileType SurfaceType = TerrainTile::None;
    int TileIndex = 0;
    int BlockX = 0;
    int BlockZ = 0;
    std::vector<float> CachedHeights;
    std::vector<Vector3> CachedVerts;
    std::vector<int> CachedTris;
    std::vector<Vector2> CachedUVs;
    bool CachedWater = false;
    int HeightLayer = 0;
    int SplitUpperCorner = 0;
    Ref<TerrainBlock> OtherSplitBlock;
    // Empty: the height brush is not softened near the edge.
    std::vector<float> VertDistToBoundary;
    Ref<WaterBlock> Water;
    std::vector<Ref<TerrainProp>> Trees;
    bool IsLocked = false;

    const char* TypeName() const override { return "TerrainBlock"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    bool IsWater() const;
    bool IsSplit() const { return static_cast<bool>(OtherSplitBlock); }
    bool IsSplitParent() const;
    bool IsSplitChild() const;
    bool MatchesFilter(TerrainTile::ETileType filter) const;
    float GetAverageHeight() const;
    void GetCorners(std::array<Vector3, 4>& corners) const;
    bool EdgeIsFolded(int edgeIdx) const;
    static int IncCorner(int corner, int inc) { return BlockMesh::IncCorner(corner, inc); }
    static int DecCorner(int corner, int dec) { return BlockMesh::DecCorner(corner, dec); }

    // Applies the block's tile: water object, collider material, atlas texture coordinates.
    void UpdateSurface();
    // Writes the atlas coordinates of the whole layout into uvs.
    void ApplyTileUVs(const std::vector<Vector3>& verts, const std::vector<Vector2>& BaseUVs,
                      std::vector<Vector2>& uvs);
    // The side and surface rectangles of this block's tile in the atlas.
    void GetTileRects(Rect& sideRect, Rect& surfaceRect);
    // Repairs water and split links after the designers' edits.
    void PatchBlock(Terrain& terrain);
    bool UpdateSplitCorner();
    static bool RaiseTerrain(TerrainBlock& block, Vector3 sourcePos, float innerRadius, float outerRadius,
                             float opacity);
    static bool SetHeight(TerrainBlock& block, Vector3 sourcePos, float height, float innerRadius,
                          float outerRadius, float opacity);
    void UpdateTrees();
    // Spreads grass tufts over the block into Particles (and the reflective system when given).
    void AddGrassParticles(ParticleSystem* Particles, ParticleSystem* ReflectiveParticles, float probability);
    // Takes on tufts that other blocks planted in `system`, [start, end): a combined collision object,
    // which the ball touches, stands for all the blocks of its kind.
    void SetGrassRange(ParticleSystem* system, int start, int end);

    ParticleSystem* GrassParticleSystem() const { return _grassParticleSystem.Get(); }
    int GrassPartStartIdx() const { return _grassPartStartIdx; }
    int GrassPartEndIdx() const { return _grassPartEndIdx; }
    Transform* CollidingBall() const { return _collidingBall.Get(); }

    // Drops the shared texture layout (tests start each case without one).
    static void ResetSharedLayout() { baseUVs.clear(); }

private:
    Routine UpdateBallCollision();
    // Stored arrays that do not fit the 48-vertex layout are logged and dropped.
    void CheckStoredMesh();
    static bool Brush(TerrainBlock& block, Vector3 sourcePos, float innerRadius, float outerRadius, float opacity,
                      const float* targetHeight);
    // The table entry of TileIndex, or null (with a log line naming what was asked) when it is outside.
    const TerrainTile* TileOrReport(const char* operation) const;

    std::vector<Particle> _grassParticles;
    int _grassPartStartIdx = 0;
    int _grassPartEndIdx = 0;
    Ref<ParticleSystem> _grassParticleSystem;
    Ref<Transform> _collidingBall;
};

}  // namespace qv
