#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gameflow/QualitySettingData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Rect.h"
#include "platform/render/ParticleSystem.h"
#include "world/BlockMesh.h"
#include "world/IntPoint.h"
#include "world/TerrainBlockRecord.h"
#include "world/TerrainBuild.h"

namespace qv {

class SceneSelection;
class TerrainBlock;
class TerrainConfig;

// The root of one island of tile terrain: its blocks are its descendants and it names the tile table
// they use. The grid constants of the block layout live here for everything that walks the grid.
// When it starts it counts itself as waiting, announces itself and combines its blocks over frames
// into a few render, collision, water, shadow and wall objects; then it reports itself created.
class Terrain : public Behaviour {
public:
    using TerrainChangedDelegate = Event<Terrain*>::Handler;

    static constexpr float TILE_SIZE = BlockMesh::TILE_SIZE;
    static constexpr float MIN_CLOSE_VERT_SQUARE_DIST = 0.0081f;
    static constexpr std::array<int, 4> Edge1 = BlockMesh::EDGES[0];
    static constexpr std::array<int, 4> Edge2 = BlockMesh::EDGES[1];
    static constexpr std::array<int, 4> Edge3 = BlockMesh::EDGES[2];
    static constexpr std::array<int, 4> Edge4 = BlockMesh::EDGES[3];
    static constexpr std::array<std::array<int, 4>, 4> Edges = BlockMesh::EDGES;
    static constexpr std::array<int, 4> Corners = BlockMesh::CORNERS;
    static constexpr std::array<int, 4> InnerCorners = BlockMesh::INNER_CORNERS;
    static constexpr std::array<float, 4> UVX = BlockMesh::UVX;
    static inline float BlockHeight = 1.0f;

    static inline Event<Terrain*> OnTerrainCreated;
    static inline Event<Terrain*> OnTerrainEnabled;
    static inline Event<Terrain*> OnTerrainDestroyed;

    // Off: terrains keep their block objects as laid out and are never combined (the course builder
    // edits blocks one by one, and tests of single blocks need them to stay).
    static inline bool BuildOnStart = true;

    int TileWidth = 10;
    int TileHeight = 10;
    float MaxHeight = 2.0f;
    float NoiseScalar = 0.3f;
    float DetailHeight = 0.5f;
    float DetailNoiseScalar = 0.1f;
    float DetailThresholdRatio = 0.6f;
    bool AllowToCastShadows = true;
    int SeedNumber = 123456;
    Ref<qv::TerrainConfig> TerrainConfig;
    // The blocks of a hole file, turned into block objects when the terrain is created.
    std::vector<TerrainBlockRecord> Blocks;

    const char* TypeName() const override { return "Terrain"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The grid step across side s of a cell: 0 -> (0, -1), 1 -> (1, 0), 2 -> (0, 1), else (-1, 0).
    static IntPoint GetDirFromSide(int sideIdx);
    static int GetAdjacentCornerLeft(int c) { return c == 0 ? 3 : c - 1; }
    static int GetAdjacentCornerRight(int c) { return c == 3 ? 0 : c + 1; }
    // Every block under its cell; a later block of a cell replaces an earlier one.
    static std::unordered_map<IntPoint, TerrainBlock*> BuildBlockLocs(const std::vector<TerrainBlock*>& blocks);

    ParticleSystem* GetShootFxForSurface(int tileIndex) const;
    ParticleSystem* GetImpactFxForSurface(int tileIndex) const;
    Rect GetBounds() const { return _bounds; }

    // The build of these blocks as plain data, read once from the objects.
    TerrainBuildInput GatherBuildInput(const std::vector<TerrainBlock*>& blocks) const;
    Routine CombineTerrainMeshes(std::vector<TerrainBlock*> blocks, bool destroyOldMeshes);
    void GenerateCombinedTerrainMeshes(std::vector<TerrainBlock*> blocks, bool destroyOldMeshes);
    Routine DisableShadowCamera(bool enableFirst);
    void OnQualitySettingChanged(QualitySettingData::Setting newSetting, const QualitySettingData::QualityInfo& info);
    void UpdateGrassFXVisibility();

    // Designer operations: fill the missing cells of a rectangle with noise blocks; grow the island to
    // TileWidth x TileHeight; destroy every block (the tile table stays).
    void CreateTerrain(IntPoint minBounds, IntPoint maxBounds);
    void ExpandTerrain(bool expandLeft, bool expandRight, bool expandUp, bool expandDown);
    void DestroyTerrain();

    // Whether this terrain still counts as waiting; every terrain is counted once and released once.
    bool IsWaiting() const { return _waiting; }
    bool IsBuilt() const { return _built; }
    static int NumTerrainsWaiting() { return _numTerrainsWaiting; }
    // The clock the frame budget reads (real seconds); tests put their own in. Null restores the engine's.
    static void SetBuildClock(std::function<double()> clock);
    static double BuildClock();
    // Frames in which the build did work, and the steps each ran (for tests and the benchmark).
    const std::vector<int>& StepsPerFrame() const { return _stepsPerFrame; }
    // Tests start each case with no waiting terrain.
    static void ResetWaiting() { _numTerrainsWaiting = 0; }

private:
    void MakeBlocksFromRecords();
    // On the course selector's map: close the gaps of hidden courses, and replace or remove the islands
    // of courses and holes that cannot be shown.
    void PlaceOnCourseMap(const SceneSelection& selection);
    void ReleaseWaiting();
    // The combined objects of a finished build; false when something went wrong (logged).
    void CreateObjects(const TerrainBuildResult& result, const std::vector<TerrainBlock*>& blocks);
    void CreateGrass(const std::vector<TerrainBlock*>& blocks);
    GameObject* CreateMeshObject(const TerrainMeshRecord& record);

    std::map<int, Ref<ParticleSystem>> _surfaceShootFX;
    std::map<int, Ref<ParticleSystem>> _surfaceImpactFX;
    std::map<const TemplateAsset*, Ref<ParticleSystem>> _surfaceGrassParticles;
    std::map<const TemplateAsset*, Ref<ParticleSystem>> _surfaceGrassParticlesReflective;
    Rect _bounds{0, 0, 0, 0};
    bool _waiting = false;
    bool _built = false;
    std::vector<int> _stepsPerFrame;

    static inline int _numTerrainsWaiting = 0;
    static inline std::function<double()> _clock;
};

}  // namespace qv
