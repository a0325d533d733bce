/*
 * Turns block records and tiles into a list of finished meshes through named steps that can be
 * spread over several frames. The constructor plans the steps, and RunFrame or RunAll works
 * through them in order. Rebuild has to come first, because the surface, fringe, water, shadow and
 * wall passes read the per-block vertices, triangles and UVs it fills. Tile and wall steps append
 * to the same merge buffers, which Final moves into the one render mesh at the end. Vertices are
 * in the terrain's own space, where a block covers one unit from (X, Z).
 */
#include "world/TerrainBuild.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <map>

#include "foundation/LineHelper.h"
#include "platform/core/Log.h"
#include "world/BlockMesh.h"

namespace qv {
namespace {

constexpr auto& EDGES = BlockMesh::EDGES;
constexpr auto& CORNERS = BlockMesh::CORNERS;
constexpr auto& UVX = BlockMesh::UVX;

// Callers pass plain corner sums such as u - 2, which is -2 for corner 0, or u + 2, which is 5 for
// corner 3. The result is used as an index, so it has to land in 0 to 3.
int Wrap(int corner) { return BlockMesh::Wrap(corner); }
size_t At(int i) { return static_cast<size_t>(i); }

// The order must match the vertex order a, b, c, d of the quad: a gets (x1, y1) and c the opposite
// (x2, y2).
void AddQuadUVs(std::vector<Vector2>& uvs, float x1, float y1, float x2, float y2) {
    uvs.emplace_back(x1, y1);
    uvs.emplace_back(x2, y1);
    uvs.emplace_back(x2, y2);
    uvs.emplace_back(x1, y2);
}

// The triangles (3, 2, 0) and (2, 1, 0) of the four vertices from first on.
void AddQuadTris(std::vector<int>& tris, int first) {
    for (int i : {3, 2, 0, 2, 1, 0}) tris.push_back(first + i);
}

// The quad (A, B, C, D) as the triangles (D, C, A) and (C, B, A).
void AddQuad(std::vector<int>& tris, int a, int b, int c, int d) {
    for (int i : {d, c, a, c, b, a}) tris.push_back(i);
}

void AddQuadVerts(TerrainMeshRecord& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u1, float v1, float u2,
                  float v2) {
    // Taken before the insert, because the triangles count from the first of the four new
    // vertices.
    const int first = static_cast<int>(mesh.Verts.size());
    mesh.Verts.insert(mesh.Verts.end(), {a, b, c, d});
    AddQuadUVs(mesh.UVs, u1, v1, u2, v2);
    AddQuadTris(mesh.Tris, first);
}

// Grid steps keep their z part in IntPoint::y, so y goes into the vector's z here.
Vector3 ToVector(IntPoint step) { return Vector3(static_cast<float>(step.x), 0.0f, static_cast<float>(step.y)); }

bool Contains(const std::vector<TerrainTile::ETileType>& list, TerrainTile::ETileType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// The folded sides are the two that meet at corner u + 2, opposite the upper corner u. For u = 0
// they are sides 1 and 2, while sides 3 and 0 still lie on the cell's border.
bool BuildBlock::EdgeIsFolded(int edgeIdx) const {
    if (!IsSplit()) return false;
    return edgeIdx == Wrap(SplitUpperCorner + 1) || edgeIdx == Wrap(SplitUpperCorner + 2);
}

TerrainBuildInput MakeBuildInput(const std::vector<TerrainBlockRecord>& records, const std::vector<BuildTile>& tiles) {
    TerrainBuildInput input;
    input.Tiles = tiles;
    for (size_t i = 0; i < records.size(); ++i) {
        const TerrainBlockRecord& record = records[i];
        BuildBlock block;
        block.X = record.X;
        block.Z = record.Z;
        block.TileIndex = record.Tile;
        // A tile index outside the table gives surface None instead of a read past the end. The
        // block keeps that index, so no tile's merge or fringe step picks it up.
        const bool known = record.Tile >= 0 && record.Tile < static_cast<int>(tiles.size());
        block.SurfaceType = known ? tiles[static_cast<size_t>(record.Tile)].Type : TerrainTile::None;
        block.IsWater = block.SurfaceType == TerrainTile::Water;
        block.Heights = record.Heights;
        block.HeightLayer = record.HeightLayer;
        // A whole cell (-1) and a half with corner 0 both end up with 0 here, so this field cannot
        // tell them apart; the link in Other does that.
        block.SplitUpperCorner = std::max(0, record.Split);
        input.Blocks.push_back(std::move(block));
        // Only the record directly before is looked at, so the halves of a cell must be neighbours
        // in the list. The test for Split >= 0 is needed because -1 would give (-1 + 2) % 4 = 1
        // and match a previous corner 1. The test on Other keeps a block from being linked twice.
        const bool pairsWithPrevious = i > 0 && record.Split >= 0 && records[i - 1].Split == (record.Split + 2) % 4 &&
                                       records[i - 1].X == record.X && records[i - 1].Z == record.Z &&
                                       input.Blocks[i - 1].Other < 0;
        if (pairsWithPrevious) {
            input.Blocks[i].Other = static_cast<int>(i - 1);
            input.Blocks[i - 1].Other = static_cast<int>(i);
            // The earlier half stands for the whole cell where it may be handled only once, as in
            // ShadowBlock.
            input.Blocks[i - 1].IsSplitParent = true;
        }
    }
    return input;
}

int TerrainBuildResult::Count(TerrainMeshKind kind) const {
    return static_cast<int>(std::count_if(Meshes.begin(), Meshes.end(),
                                          [kind](const TerrainMeshRecord& m) { return m.Kind == kind; }));
}

// nth counts from 0 and goes down only on meshes of the wanted kind, because the && skips the
// decrement for others. Too large an nth gives null. The pointer goes into Meshes, so adding a
// mesh can invalidate it.
const TerrainMeshRecord* TerrainBuildResult::Find(TerrainMeshKind kind, int nth) const {
    for (const TerrainMeshRecord& mesh : Meshes)
        if (mesh.Kind == kind && nth-- == 0) return &mesh;
    return nullptr;
}

const TerrainMeshRecord* TerrainBuildResult::FindByName(const std::string& name) const {
    for (const TerrainMeshRecord& mesh : Meshes)
        if (mesh.Name == name) return &mesh;
    return nullptr;
}

// Side s runs from corner s to corner s + 1, and this is the step to the cell across it, with z in
// IntPoint::y. A value other than 0 to 2 counts as side 3, so callers wrap first.
IntPoint TerrainBuilder::DirFromSide(int side) {
    switch (side) {
        case 0: return IntPoint(0, -1);
        case 1: return IntPoint(1, 0);
        case 2: return IntPoint(0, 1);
        default: return IntPoint(-1, 0);
    }
}

// The planned steps capture this, so the builder must stay at the same address until they have
// run.
TerrainBuilder::TerrainBuilder(TerrainBuildInput input) : _in(std::move(input)) {
    const int blockCount = static_cast<int>(_in.Blocks.size());
    // A half pointing outside the list is no half.
    for (BuildBlock& block : _in.Blocks)
        if (block.Other >= blockCount) block.Other = -1;
    // A later block of the same cell replaces an earlier one, as in the designers' child order.
    for (int i = 0; i < blockCount; ++i) _blockLocs[IntPoint(_in.Blocks[At(i)].X, _in.Blocks[At(i)].Z)] = i;
    // One slot per block, under the block's own index. A block that Rebuild leaves out keeps empty
    // vectors, which is why later passes ask HasMesh before they index into them.
    _verts.resize(At(blockCount));
    _tris.resize(At(blockCount));
    _uvs.resize(At(blockCount));

    _steps.push_back({"rebuild", [this] { Rebuild(); }, false});
    bool waterPlanned = false;
    for (int t = 0; t < static_cast<int>(_in.Tiles.size()); ++t) {
        if (_in.Tiles[At(t)].Type == TerrainTile::Water) {
            // Every water block of the terrain goes into one water object, whatever its tile index:
            // a second water entry would only build the same water again.
            if (waterPlanned) continue;
            waterPlanned = true;
            // Only the first water tile's index is passed on, so its FoamLength sets the foam
            // width for all water.
            _steps.push_back({"water " + std::to_string(t) + " meshes", [this, t] { WaterMeshes(t); }, true});
            _steps.push_back({"water " + std::to_string(t) + " object", [this] { WaterObject(); }, true});
        } else {
            _steps.push_back({"tile " + std::to_string(t) + " merge", [this, t] { TileMerge(t); }, true});
            _steps.push_back({"tile " + std::to_string(t) + " fringe", [this, t] { TileFringe(t); }, true});
        }
    }
    _steps.push_back({"shadow prepare", [this] { ShadowPrepare(); }, false});
    for (int b = 0; b < blockCount; ++b)
        _steps.push_back({"shadow " + std::to_string(b), [this, b] { ShadowBlock(b); }, true});
    _steps.push_back({"shadow objects", [this] { ShadowObjects(); }, false});
    // Walls come after the tile merges, so their vertices follow the surfaces in the shared merge
    // buffers.
    for (int b = 0; b < blockCount; ++b) _steps.push_back({"wall " + std::to_string(b), [this, b] { WallBlock(b); }, true});
    _steps.push_back({"final", [this] { Final(); }, false});
}

// Whatever a failing step had already added to its buffers or to the result stays there, and the
// next step goes on from that. Only exceptions derived from std::exception are caught.
void TerrainBuilder::RunStep(int step) {
    try {
        // The hook runs inside the try, so a hook that throws is recorded as the step's failure
        // and the step's work is skipped.
        if (StepHook) StepHook(_steps[At(step)].Name);
        _steps[At(step)].Work();
    } catch (const std::exception& e) {
        // One broken step must not keep the island from being finished.
        _out.Errors.push_back("Terrain build step '" + _steps[At(step)].Name + "' failed: " + e.what());
        Log::Error(_out.Errors.back());
    }
}

// Runs steps until the time is used up and returns true once none are left. The clock is read only
// after a step that allows a pause, so at least one step runs per call, however late the frame is.
// With frameStart 10, threshold 0.25 and a clock of 10.3 the call stops and returns false.
bool TerrainBuilder::RunFrame(const std::function<double()>& clock, double frameStart, float threshold) {
    while (!Done()) {
        // _next moves on before the step runs, so a step is not started a second time on the next
        // call.
        const int step = _next++;
        RunStep(step);
        if (CheckpointAfter(step) && !Done() && clock() - frameStart > threshold) return false;
    }
    return true;
}

void TerrainBuilder::RunAll() {
    while (!Done()) RunStep(_next++);
}

// For a split cell this gives the later half in the list. Callers that need the half touching a
// certain side must follow Other from there.
int TerrainBuilder::IndexAt(int x, int z) const {
    const auto it = _blockLocs.find(IntPoint(x, z));
    return it == _blockLocs.end() ? -1 : it->second;
}

const BuildBlock* TerrainBuilder::BlockAt(int x, int z) const {
    const int index = IndexAt(x, z);
    return index < 0 ? nullptr : &_in.Blocks[qv::At(index)];
}

void TerrainBuilder::Rebuild() {
    // The bounds grow from the world origin, so they contain it even when no block is near. Blocks
    // count by their cell origin: world x from 5 to 9 gives a left edge of 0 and a width of 9.
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    std::vector<Vector2> baseUVs;
    for (int i = 0; i < static_cast<int>(_in.Blocks.size()); ++i) {
        const BuildBlock& block = _in.Blocks[At(i)];
        const Vector3 world =
            _in.TerrainPosition +
            _in.TerrainRotation * Vector3(static_cast<float>(block.X), 0.0f, static_cast<float>(block.Z));
        minX = std::min(minX, world.x);
        maxX = std::max(maxX, world.x);
        minZ = std::min(minZ, world.z);
        maxZ = std::max(maxZ, world.z);

        if (block.Heights.size() == BlockMesh::SURFACE_VERTEX_COUNT) {
            BlockMeshData data = BlockMesh::Build(block.Heights);
            // Folding moves vertices and MapUVs reads them, so the fold has to be done first.
            if (block.IsSplit()) BlockMesh::FoldSplit(data.Verts, block.SplitUpperCorner);
            // The first built block's UVs serve as the base for all blocks. They are copied here
            // because MapUVs writes its result over data.UVs.
            if (baseUVs.empty()) baseUVs = data.UVs;
            BlockMesh::MapUVs(data.Verts, baseUVs, block.SideRect, block.SurfaceRect, data.UVs);
            _verts[At(i)] = std::move(data.Verts);
            _tris[At(i)] = std::move(data.Tris);
            _uvs[At(i)] = std::move(data.UVs);
            continue;
        }
        // A stored mesh is used only when it has the layout every pass indexes into.
        const bool storedFits = block.StoredVerts.size() == BlockMesh::VERTEX_COUNT &&
                                block.StoredTris.size() == BlockMesh::INDEX_COUNT &&
                                std::all_of(block.StoredTris.begin(), block.StoredTris.end(),
                                            [](int idx) { return idx >= 0 && idx < BlockMesh::VERTEX_COUNT; });
        if (storedFits) {
            _verts[At(i)] = block.StoredVerts;
            _tris[At(i)] = block.StoredTris;
            // Missing or short UVs are replaced by zeros, since the merge and wall passes read a
            // UV for every vertex they copy.
            _uvs[At(i)] = block.StoredUVs.size() == BlockMesh::VERTEX_COUNT
                              ? block.StoredUVs
                              : std::vector<Vector2>(BlockMesh::VERTEX_COUNT, Vector2(0.0f, 0.0f));
        } else if (!block.Heights.empty() || !block.StoredVerts.empty()) {
            // A block with neither heights nor stored vertices is left empty without an error;
            // only data of the wrong size is reported.
            _out.Errors.push_back("Block (" + std::to_string(block.X) + ", " + std::to_string(block.Z) +
                                  ") has neither 16 heights nor a 48-vertex mesh; it is left out");
            Log::Warning(_out.Errors.back());
        }
    }
    _out.Bounds = Rect(minX, minZ, maxX - minX, maxZ - minZ);
}

// Copies the surface of the tile's blocks twice: into the shared merge buffers for drawing, and
// into a mesh of its own that carries the tile's surface type and name. That second mesh gets no
// UVs.
void TerrainBuilder::TileMerge(int tileIdx) {
    const BuildTile& tile = _in.Tiles[At(tileIdx)];
    TerrainMeshRecord hits;
    hits.Kind = TerrainMeshKind::Hits;
    hits.TileIndex = tileIdx;
    hits.SurfaceType = tile.Type;
    for (int i = 0; i < static_cast<int>(_in.Blocks.size()); ++i) {
        const BuildBlock& block = _in.Blocks[At(i)];
        if (block.TileIndex != tileIdx || !HasMesh(i)) continue;
        const Vector3 p(static_cast<float>(block.X), 0.0f, static_cast<float>(block.Z));
        // Each target has its own base. For the tile's second block hitsBase is 16, while
        // mergeBase also counts all tiles merged before.
        const int mergeBase = static_cast<int>(_mergeVerts.size());
        const int hitsBase = static_cast<int>(hits.Verts.size());
        for (int v = 0; v < BlockMesh::SURFACE_VERTEX_COUNT; ++v) {
            _mergeVerts.push_back(_verts[At(i)][At(v)] + p);
            hits.Verts.push_back(_verts[At(i)][At(v)] + p);
            _mergeUVs.push_back(_uvs[At(i)][At(v)]);
        }
        for (int idx : _tris[At(i)]) {
            // Indices from 16 on belong to the side strips, which WallBlock adds where they are
            // needed. Skipping single indices keeps the triples whole only as long as no triangle
            // mixes surface and strip vertices.
            if (idx >= BlockMesh::SURFACE_VERTEX_COUNT) continue;
            _mergeTris.push_back(idx + mergeBase);
            hits.Tris.push_back(idx + hitsBase);
        }
    }
    // A tile no block uses leaves no mesh, and its missing surface is not reported either.
    if (hits.Verts.empty()) return;
    if (!tile.HasSurface) {
        // The island is still built: the ball meets the engine's default friction and bounce there.
        _out.Errors.push_back("ERROR: No surface data for tile " + std::to_string(tileIdx + 1) +
                              ". Go to Terrain Config and add an entry for this tile");
        Log::Error(_out.Errors.back());
    }
    hits.Name = "TerrainHits_" + std::to_string(tileIdx) + "_" + tile.SurfaceName;
    _out.Meshes.push_back(std::move(hits));
}

// Lays a narrow strip of three quads along each side of the tile's blocks that borders a surface
// listed in FringeAgainst. An absent neighbour counts as surface None, so the island's rim gets a
// fringe only if None is listed.
void TerrainBuilder::TileFringe(int tileIdx) {
    const BuildTile& tile = _in.Tiles[At(tileIdx)];
    if (!tile.HasFringe || tile.FringeAgainst.empty()) return;
    TerrainMeshRecord fringe;
    fringe.Kind = TerrainMeshKind::Fringe;
    fringe.Name = "FringeMesh";
    fringe.TileIndex = tileIdx;
    fringe.SurfaceType = tile.Type;
    for (int i = 0; i < static_cast<int>(_in.Blocks.size()); ++i) {
        const BuildBlock& block = _in.Blocks[At(i)];
        if (block.TileIndex != tileIdx || !HasMesh(i)) continue;
        const int u = block.SplitUpperCorner;
        // These are the two folded sides, the same as in EdgeIsFolded. What lies across them is
        // the other half of this cell, not the next cell.
        const int diagA = block.IsSplit() ? Wrap(u - 2) : -1;
        const int diagB = block.IsSplit() ? Wrap(u + 1) : -1;
        const Vector3 p(static_cast<float>(block.X), 0.0f, static_cast<float>(block.Z));
        const std::vector<Vector3>& v = _verts[At(i)];
        for (int s = 0; s < 4; ++s) {
            const IntPoint d = DirFromSide(s);
            int n = IndexAt(block.X + d.x, block.Z + d.y);
            bool makeFringe;
            if (n < 0) {
                makeFringe = Contains(tile.FringeAgainst, TerrainTile::None);
            } else {
                if (s == diagA || s == diagB) {
                    n = block.Other;
                } else if (_in.Blocks[At(n)].IsSplit()) {
                    const BuildBlock& nb = _in.Blocks[At(n)];
                    // IndexAt may have returned the half that does not touch this side. Across
                    // side 1 the neighbour's border runs between its corners 3 and 0, so the
                    // touching half has upper corner 3 or 0, which is s - 2 or s - 1 wrapped. For
                    // any other corner its partner is the right one.
                    if (Wrap(s - 1) != nb.SplitUpperCorner && Wrap(s - 2) != nb.SplitUpperCorner) n = nb.Other;
                }
                const TerrainTile::ETileType other = _in.Blocks[At(n)].SurfaceType;
                makeFringe = other != block.SurfaceType && Contains(tile.FringeAgainst, other);
            }
            if (!makeFringe) continue;

            const bool nWater = n >= 0 && _in.Blocks[At(n)].IsWater;
            // Over the rim or water the outer edge hangs 0.15 down; against land it rises 0.05
            // above this block.
            const float drop = (n < 0 || nWater) ? -0.15f : 0.05f;
            const Vector3 out(static_cast<float>(d.x) * 0.2f, drop, static_cast<float>(d.y) * 0.2f);
            // The inner edge is pulled 0.01 back over the block and raised 0.0015, so it does not
            // lie in the same plane as the surface.
            const Vector3 in = out.Normalized() * -0.01f + Vector3(0.0f, 0.0015f, 0.0f);
            float outerHeight = drop;
            int special = -1;
            // The two folded sides meet at corner u + 2, which is the first vertex of side u + 2
            // and the last of side u + 1. Both sides have to push that vertex out the same way, or
            // a gap would open between their strips.
            if (block.IsSplit() && !_in.Blocks[At(block.Other)].IsWater) {
                if (s == Wrap(u + 2)) special = 0;
                else if (s == Wrap(u + 1)) special = 3;
            } else if (n >= 0 && HasMesh(n) && !nWater) {
                // Follows a tenth of the height difference at corner s: a neighbour at 1.5 beside
                // a block at 1 gives 0.5 * 0.1 + 0.05 = 0.1.
                outerHeight = (HeightAt(n, CORNERS[At(s)]) - v[At(CORNERS[At(s)])].y) * 0.1f + 0.05f;
            }
            const int first = static_cast<int>(fringe.Verts.size());
            for (int k = 0; k < 4; ++k) {
                const Vector3 q = v[At(EDGES[At(s)][At(k)])] + p;
                Vector3 outer = q + Vector3(out.x, outerHeight, out.z);
                if (k == special) {
                    // Points away from the upper corner. On level ground a length of 0.1414 along
                    // the diagonal is about 0.1 in x and 0.1 in z.
                    const Vector3 dir = (q - (v[At(CORNERS[At(u)])] + p)).Normalized() * 0.1414f;
                    outer = q + Vector3(dir.x, outerHeight, dir.z);
                }
                fringe.Verts.push_back(outer);
                fringe.Verts.push_back(q + in);
                fringe.UVs.emplace_back(UVX[At(k)], 0.98f);
                fringe.UVs.emplace_back(UVX[At(k)], 0.0f);
            }
            // Vertices come in pairs, outer then inner, so even offsets are outer and odd ones
            // inner. Four pairs give three quads, each sharing a pair with the next.
            AddQuad(fringe.Tris, first + 0, first + 2, first + 3, first + 1);
            AddQuad(fringe.Tris, first + 2, first + 4, first + 5, first + 3);
            AddQuad(fringe.Tris, first + 4, first + 6, first + 7, first + 5);
        }
    }
    if (!fringe.Verts.empty()) _out.Meshes.push_back(std::move(fringe));
}

void TerrainBuilder::WaterMeshes(int tileIdx) {
    const float m = _in.Tiles[At(tileIdx)].FoamLength;
    // Each water block once, even when both halves of a cell lead to it.
    std::vector<int> water;
    std::vector<bool> taken(_in.Blocks.size(), false);
    for (int i = 0; i < static_cast<int>(_in.Blocks.size()); ++i) {
        int w = i;
        const BuildBlock& block = _in.Blocks[At(i)];
        if (!block.IsWater && block.IsSplit() && _in.Blocks[At(block.Other)].IsWater) w = block.Other;
        if (!_in.Blocks[At(w)].IsWater || taken[At(w)]) continue;
        taken[At(w)] = true;
        water.push_back(w);
    }
    // Cleared before the early return, so WaterObject finds no vertices and adds nothing when
    // there is no water.
    _water = {};
    _foam = {};
    _edges = {};
    if (water.empty()) return;

    // Cells in z, then x order; both halves of a cell are written when both are water.
    std::map<std::pair<int, int>, std::vector<int>> cells;
    int minX = INT_MAX, minZ = INT_MAX;
    for (int w : water) {
        const BuildBlock& block = _in.Blocks[At(w)];
        cells[{block.Z, block.X}].push_back(w);
        minX = std::min(minX, block.X);
        minZ = std::min(minZ, block.Z);
        _water.TileIndex = block.TileIndex;
    }
    _waterMin = IntPoint(minX, minZ);

    const auto isSplitWithWater = [this](const BuildBlock* b) {
        return b != nullptr && b->IsSplit() && (b->IsWater || _in.Blocks[At(b->Other)].IsWater);
    };
    for (const auto& [cell, list] : cells) {
        const int x = cell.second;
        const int z = cell.first;
        for (int w : list) {
            const BuildBlock& block = _in.Blocks[At(w)];
            const Vector3 p(static_cast<float>(x), 0.0f, static_cast<float>(z));
            const Vector3 c = p + Vector3(0.5f, 0.0f, 0.5f);
            // Corner s is where side s starts, and the water, skirts and foam all rely on this
            // order. They are laid at height 0 and get their real height from the offset set in
            // WaterObject.
            const Vector3 corners[4] = {p, p + Vector3(1, 0, 0), p + Vector3(1, 0, 1), p + Vector3(0, 0, 1)};
            // The UVs are the grid position itself, so neighbouring cells agree at shared corners
            // and the texture runs on without a seam.
            const Vector2 cornerUVs[4] = {Vector2(x, z), Vector2(x + 1, z), Vector2(x + 1, z + 1), Vector2(x, z + 1)};
            const int u = block.SplitUpperCorner;
            const bool split = block.IsSplit();

            // Surface.
            const int first = static_cast<int>(_water.Verts.size());
            if (!split) {
                for (int k = 0; k < 4; ++k) {
                    _water.Verts.push_back(corners[k]);
                    _water.UVs.push_back(cornerUVs[k]);
                }
                AddQuad(_water.Tris, first, first + 1, first + 2, first + 3);
            } else {
                for (int k = 0; k < 4; ++k) {
                    // A half leaves out the corner opposite its upper one. For u = 0 corners 0, 1
                    // and 3 remain, and the triangle (3, 1, 0) turns the same way as the triangles
                    // of a full quad.
                    if (k == Wrap(u + 2)) continue;
                    _water.Verts.push_back(corners[k]);
                    _water.UVs.push_back(cornerUVs[k]);
                }
                _water.Tris.insert(_water.Tris.end(), {first + 2, first + 1, first});
            }

            // A half keeps only the two sides that meet at its upper corner, for u = 0 sides 3 and
            // 0. Its diagonal is handled separately.
            std::vector<int> sides = split ? std::vector<int>{Wrap(u - 1), u} : std::vector<int>{0, 1, 2, 3};
            // Skirts where the water reaches the island's edge.
            for (int s : sides) {
                const IntPoint d = DirFromSide(s);
                if (IndexAt(x + d.x, z + d.y) >= 0) continue;
                static const Vector3 DIRS[4] = {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 0, -1)};
                const Vector3 start = corners[s];
                // The skirt reaches 2.04 below the water. With the lift of 1.02 its lower edge
                // ends at -1.02.
                const Vector3 down(0.0f, -2.04f, 0.0f);
                AddQuadVerts(_edges, start + down, start + DIRS[s] + down, start + DIRS[s], start, 0, 0, 1, 1);
            }

            // Foam along the diagonal, towards the land half. Two water halves need none between them.
            if (split && !_in.Blocks[At(block.Other)].IsWater && !_verts[At(w)].empty()) {
                const std::vector<Vector3>& v = _verts[At(w)];
                // a and b are the ends of the diagonal. For u = 0 they are corners 1 and 3, so d1
                // points to -z and d2 to -x.
                const Vector3 a = v[At(CORNERS[At(Wrap(u + 1))])];
                const Vector3 b = v[At(CORNERS[At(Wrap(u - 1))])];
                const Vector3 up = v[At(CORNERS[At(u)])];
                Vector3 d1 = up - b;
                Vector3 d2 = up - a;
                d1.y = 0.0f;
                d2.y = 0.0f;
                const Vector3 pa = Vector3(a.x, 0.0f, a.z) + p;
                const Vector3 pb = Vector3(b.x, 0.0f, b.z) + p;
                // The cast cuts off fractions, so this works only for directions along one axis,
                // where the parts are exactly 1, 0 or -1. Clearing y above makes that so even when
                // the corners differ in height.
                const auto cellStep = [](Vector3 dir) {
                    const Vector3 n = dir.Normalized();
                    return IntPoint(static_cast<int>(n.x), static_cast<int>(n.z));
                };
                // Finds how far the foam's water side is shifted at one end of the diagonal. e is
                // the cell across the side that ends there, g the cell diagonally beyond that end:
                // for u = 0 and end a they are (x, z - 1) and (x + 1, z - 1).
                const auto end = [&](Vector3 toward, Vector3 away, float sign) {
                    const IntPoint e = IntPoint(x + cellStep(toward).x, z + cellStep(toward).y);
                    const IntPoint stepAway = cellStep(away);
                    const IntPoint g(e.x - stepAway.x, e.y - stepAway.y);
                    const BuildBlock* eb = BlockAt(e.x, e.y);
                    const BuildBlock* gb = BlockAt(g.x, g.y);
                    if (eb == nullptr) return away * m;
                    // With water in a split cell beyond, the foam goes straight on, so the shift
                    // is square to the diagonal and points to the upper corner. sign makes up for
                    // the swapped arguments: for u = 0 both ends get the direction (-1, 0, -1).
                    if (isSplitWithWater(gb)) {
                        const Vector3 k = toward - away;
                        return Vector3(k.z * sign, 0.0f, -k.x * sign).Normalized() * m;
                    }
                    if (gb != nullptr && !gb->IsWater && !gb->IsSplit() && eb->IsWater) return away * m;
                    return toward * m;
                };
                const Vector3 offA = end(d1, d2, 1.0f);
                const Vector3 offB = end(d2, d1, -1.0f);
                AddQuadVerts(_foam, pa + offA, pa, pb, pb + offB, 0, 0, 1, 1);
            }

            // Foam inside every border that faces land.
            for (int s : sides) {
                const IntPoint step = DirFromSide(s);
                const BuildBlock* n = BlockAt(x + step.x, z + step.y);
                if (n == nullptr) continue;
                bool foam;
                if (!n->IsSplit()) {
                    foam = !n->IsWater;
                } else {
                    const BuildBlock* wn = n->IsWater ? n : (_in.Blocks[At(n->Other)].IsWater ? &_in.Blocks[At(n->Other)] : nullptr);
                    if (wn == nullptr) {
                        foam = true;
                    } else {
                        // A water half touches this side when the corner it lacks is s or s + 1.
                        // For s = 1, water with upper corner 3 lacks corner 1, so water meets
                        // water and no foam is needed; upper corner 1 lacks corner 3, so land lies
                        // on the border.
                        const int folded = Wrap(wn->SplitUpperCorner + 2);
                        foam = folded != s && folded != Wrap(s + 1);
                    }
                }
                if (!foam) continue;
                const Vector3 d = ToVector(step);
                const Vector3 half = d * 0.5f;
                const Vector3 mid = c + half;
                // half turned by a quarter, so mid - along and mid + along are the two ends of the
                // side. The foam reaches inwards from there by m.
                const Vector3 along(-half.z, 0.0f, half.x);
                AddQuadVerts(_foam, mid - along - d * m, mid - along, mid + along, mid + along - d * m, 0, 0, 1, 1);
            }
        }
    }
}

void TerrainBuilder::WaterObject() {
    if (_water.Verts.empty()) return;
    const std::string suffix = std::to_string(_waterMin.x) + "_" + std::to_string(_waterMin.y);
    const Vector3 lift(0.0f, 1.02f, 0.0f);
    _water.Kind = TerrainMeshKind::Water;
    _water.Name = "WaterMesh_" + suffix;
    _water.SurfaceType = TerrainTile::Water;
    _water.Offset = lift;
    // The index the water mesh is about to get. It must be pushed before foam and edges, which
    // point back to it through Owner. They are added even when they are empty.
    const int owner = static_cast<int>(_out.Meshes.size());
    _foam.Kind = TerrainMeshKind::WaterFoam;
    _foam.Name = "FringeMesh_" + suffix;
    _edges.Kind = TerrainMeshKind::WaterEdge;
    _edges.Name = "EdgeMesh_" + suffix;
    for (TerrainMeshRecord* part : {&_foam, &_edges}) {
        part->Owner = owner;
        part->Offset = lift;
        part->TileIndex = _water.TileIndex;
        part->SurfaceType = TerrainTile::Water;
    }
    _out.Meshes.push_back(std::move(_water));
    _out.Meshes.push_back(std::move(_foam));
    _out.Meshes.push_back(std::move(_edges));
    // Moved-from records have no dependable content, so they are set back to empty ones.
    _water = {};
    _foam = {};
    _edges = {};
}

void TerrainBuilder::ShadowPrepare() {
    _shadow = {};
    _cornerShadow = {};
    _madeShadows.clear();
}

// Makes shadows for the sides of a block with no cell beyond them: one quad cast by the light, and
// soft strips and corner patches at the foot that need no light.
void TerrainBuilder::ShadowBlock(int i) {
    const BuildBlock& block = _in.Blocks[At(i)];
    // Both halves share one cell and its outer sides, so only the parent draws them; otherwise
    // each shadow would appear twice.
    if (block.IsSplit() && !block.IsSplitParent) return;
    if (!HasMesh(i)) return;
    const Quaternion toLocal = Quaternion::Inverse(_in.TerrainRotation);
    const Vector3 c(static_cast<float>(block.X) + 0.5f, 0.0f, static_cast<float>(block.Z) + 0.5f);
    for (int s = 0; s < 4; ++s) {
        const IntPoint step = DirFromSide(s);
        if (IndexAt(block.X + step.x, block.Z + step.y) >= 0) continue;
        const Vector3 d = ToVector(step);
        const Vector3 half = d * 0.5f;
        const Vector3 along(-half.z, 0.0f, half.x);
        // The foot line lies 0.48 from the cell's centre, 0.02 inside the block's side, so no gap
        // shows between block and shadow.
        const Vector3 f1 = c + half * 0.96f + along;
        const Vector3 f2 = c + half * 0.96f - along;

        // A side casts a shadow only when the light travels outwards across it. The light is
        // turned into terrain space first, because d is given there.
        if (_in.LightForward && Vector3::Dot(d, toLocal * *_in.LightForward) > 0.0f) {
            const Vector3 light = *_in.LightForward;
            // A folded side of the parent runs along the diagonal, so the cell's real border there
            // belongs to the other half. If that half has no mesh, the parent's own vertices are
            // used.
            const int src = (block.IsSplit() && block.EdgeIsFolded(s)) ? block.Other : i;
            const BuildBlock& from = _in.Blocks[At(src)];
            const std::vector<Vector3>& v = HasMesh(src) ? _verts[At(src)] : _verts[At(i)];
            Vector3 cast[2];
            for (int k = 0; k < 2; ++k) {
                Vector3 local = Vector3(static_cast<float>(from.X), 0.0f, static_cast<float>(from.Z)) +
                                v[At(EDGES[At(s)][k == 0 ? 0 : 3])];
                if (from.IsWater) local.y = 1.0f;
                const Vector3 world = _in.TerrainPosition + _in.TerrainRotation * local;
                Vector3 hit = Vector3::Zero();
                // Follows the light from the top of the side down to the world plane y = 0. If the
                // line never meets the plane, the world origin is used instead.
                if (!LineHelper::LinePlaneIntersection(hit, world, light, Vector3::Up(), Vector3::Zero()))
                    hit = Vector3::Zero();
                // Back into the terrain's own space, where the shadow object's vertices live.
                cast[k] = toLocal * (hit - _in.TerrainPosition);
            }
            if (from.IsWater) {
                const BuildBlock* before = BlockAt(block.X + step.y, block.Z - step.x);
                const BuildBlock* after = BlockAt(block.X - step.y, block.Z + step.x);
                // along is half a unit long, so this widens the cast edge by about 0.0115 towards
                // a land block next to the water.
                if (before != nullptr && !before->IsWater) cast[0] = cast[0] - along * 0.023f;
                if (after != nullptr && !after->IsWater) cast[1] = cast[1] + along * 0.023f;
            }
            // cast[0] lies on the side of f2 and cast[1] on that of f1, so this order goes round
            // the quad without crossing.
            AddQuadVerts(_shadow, f1, f2, cast[0], cast[1], 0.2f, 0.6f, 0.8f, 1.0f);
        }

        // Blocks in a row with the same open side share one long strip. The first one walks both
        // ways until a block is missing, already covered or closed on that side, and marks those
        // it passes. Three blocks in a row give one strip three units long, and the other two find
        // their side marked.
        if (!_madeShadows.count(IntPoint3(block.X, block.Z, s))) {
            _madeShadows.insert(IntPoint3(block.X, block.Z, s));
            Vector3 e1 = f1;
            Vector3 e2 = f2;
            for (int dirSign : {1, -1}) {
                for (int n = 1;; ++n) {
                    const int cx = block.X - dirSign * n * step.y;
                    const int cz = block.Z + dirSign * n * step.x;
                    if (IndexAt(cx, cz) < 0 || _madeShadows.count(IntPoint3(cx, cz, s)) ||
                        IndexAt(cx + step.x, cz + step.y) >= 0)
                        break;
                    _madeShadows.insert(IntPoint3(cx, cz, s));
                    // Twice along is one whole cell.
                    if (dirSign > 0) e1 = e1 + along * 2.0f;
                    else e2 = e2 - along * 2.0f;
                }
            }
            AddQuadVerts(_cornerShadow, e1, e2, e2 + half, e1 + half, 0.2f, 0.9f, 0.8f, 1.0f);
            // The upright quad stands 0.48 + 0.025 = 0.505 from the centre, just outside the
            // block's side, so the block does not hide it.
            const Vector3 foot = half * 0.05f;
            const Vector3 rise(0.0f, 0.6f, 0.0f);
            AddQuadVerts(_cornerShadow, e2 + foot, e1 + foot, e1 + foot + rise, e2 + foot + rise, 0.2f, 0.92f, 0.8f, 1.0f);
        }

        const IntPoint next = DirFromSide(Wrap(s + 1));
        // Where the next side is open too, the strips leave the outer corner between them bare,
        // and this patch fills it. Each side looks only at its following corner, so a lone block
        // gets four patches and none twice.
        if (IndexAt(block.X + next.x, block.Z + next.y) < 0) {
            const Vector3 mid = c + half;
            const int first = static_cast<int>(_cornerShadow.Verts.size());
            _cornerShadow.Verts.insert(_cornerShadow.Verts.end(), {mid + along, mid + along + half * 0.96f,
                                                                   mid + along * 1.6f + half * 0.6f, mid + along * 1.96f});
            _cornerShadow.UVs.insert(_cornerShadow.UVs.end(),
                                     {Vector2(0.5f, 0.91f), Vector2(0.8f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.2f, 1.0f)});
            AddQuadTris(_cornerShadow.Tris, first);
        }
    }
}

void TerrainBuilder::ShadowObjects() {
    _cornerShadow.Kind = TerrainMeshKind::CornerShadow;
    _cornerShadow.Name = "CornerShadowMesh";
    _cornerShadow.Offset = Vector3(0.0f, 0.01f, 0.0f);
    _shadow.Kind = TerrainMeshKind::Shadow;
    _shadow.Name = "ShadowMesh";
    // Slightly higher than the corner shadows, so the two flat layers do not share a plane.
    _shadow.Offset = Vector3(0.0f, 0.015f, 0.0f);
    _out.Meshes.push_back(std::move(_cornerShadow));
    _out.Meshes.push_back(std::move(_shadow));
    _cornerShadow = {};
    _shadow = {};
}

// Copies the side strips of a land block that can be seen, both into the shared merge buffers and
// into the walls mesh.
void TerrainBuilder::WallBlock(int i) {
    const BuildBlock& block = _in.Blocks[At(i)];
    if (block.SurfaceType == TerrainTile::Water || !HasMesh(i)) return;
    const int u = block.SplitUpperCorner;
    const BuildBlock* other = block.IsSplit() ? &_in.Blocks[At(block.Other)] : nullptr;
    const bool otherWater = other != nullptr && other->SurfaceType == TerrainTile::Water;
    const int a = otherWater ? Wrap(u - 2) : -1;
    const int b = otherWater ? Wrap(u + 1) : -1;
    const Vector3 p(static_cast<float>(block.X), 0.0f, static_cast<float>(block.Z));
    for (int s = 0; s < 4; ++s) {
        const IntPoint step = DirFromSide(s);
        const int n = IndexAt(block.X + step.x, block.Z + step.y);
        const BuildBlock* nb = n < 0 ? nullptr : &_in.Blocks[At(n)];
        // The null test comes first and settles the matter, so the checks below may use nb freely
        // whenever wall is still false.
        bool wall = nb == nullptr || s == a || nb->SurfaceType == TerrainTile::Water || s == b;
        // Corner s of this block touches corner s - 1 of the neighbour: across side 1, corner 1
        // meets corner 0. A wall is needed only if this block is higher there.
        if (!wall && nb->HeightLayer < block.HeightLayer && HasMesh(n))
            wall = HeightAt(i, CORNERS[At(s)]) > HeightAt(n, CORNERS[At(Wrap(s - 1))]);
        if (!wall && other != nullptr && other->HeightLayer < block.HeightLayer && HasMesh(block.Other)) {
            const int fa = Wrap(u - 2);
            const int fb = Wrap(u + 1);
            wall = HeightAt(i, CORNERS[At(fb)]) > HeightAt(block.Other, CORNERS[At(fa)]) ||
                   HeightAt(i, CORNERS[At(fa)]) > HeightAt(block.Other, CORNERS[At(fb)]);
        }
        if (!wall && nb->IsSplit()) {
            // nb itself is not water at this point, so the water half may be its partner. It
            // touches this side when s is one of its folded sides: for s = 1, upper corner 3 gives
            // 3 + 2 = 5, wrapped to 1.
            const BuildBlock* w = _in.Blocks[At(nb->Other)].IsWater ? &_in.Blocks[At(nb->Other)] : nb;
            wall = w->IsWater && (s == Wrap(w->SplitUpperCorner + 2) || s == Wrap(w->SplitUpperCorner + 1));
        }
        if (!wall) continue;

        // Each side owns eight vertices in a row, so side 2 takes those from 16 to 23 after the
        // start of the strips.
        const int lo = BlockMesh::EDGE_VERT_START_IDX + 8 * s;
        const int hi = lo + 7;
        const int mergeBase = static_cast<int>(_mergeVerts.size());
        const int wallBase = static_cast<int>(_walls.Verts.size());
        for (int v = lo; v <= hi; ++v) {
            _mergeVerts.push_back(_verts[At(i)][At(v)] + p);
            _walls.Verts.push_back(_verts[At(i)][At(v)] + p);
            _mergeUVs.push_back(_uvs[At(i)][At(v)]);
            _walls.UVs.push_back(_uvs[At(i)][At(v)]);
        }
        const std::vector<int>& tris = _tris[At(i)];
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const bool inStrip = std::all_of(tris.begin() + static_cast<long>(t), tris.begin() + static_cast<long>(t) + 3,
                                             [lo, hi](int idx) { return idx >= lo && idx <= hi; });
            if (!inStrip) continue;
            for (size_t k = 0; k < 3; ++k) {
                // Indices are first counted from the strip's start, then from the target's base:
                // lo + 3 with a wallBase of 8 becomes 11.
                _mergeTris.push_back(tris[t + k] - lo + mergeBase);
                _walls.Tris.push_back(tris[t + k] - lo + wallBase);
            }
        }
    }
}

// Has to be the last step, since it moves the merge buffers away and the wall steps still append
// to them. With no surface or wall vertices it adds no mesh.
void TerrainBuilder::Final() {
    if (!_walls.Verts.empty()) {
        _walls.Kind = TerrainMeshKind::Walls;
        _walls.Name = "Walls";
        _walls.SurfaceType = TerrainTile::Edge;
        _walls.TileIndex = 0;
        _out.Meshes.push_back(std::move(_walls));
        _walls = {};
    }
    if (!_mergeVerts.empty()) {
        TerrainMeshRecord render;
        render.Kind = TerrainMeshKind::Render;
        render.Name = "Terrain_Mesh";
        render.Verts = std::move(_mergeVerts);
        render.Tris = std::move(_mergeTris);
        render.UVs = std::move(_mergeUVs);
        _out.Meshes.push_back(std::move(render));
    }
}

}  // namespace qv
