#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class GolfBall;
class GolfHole;
class SurfaceData;
class TerrainBlock;
class TerrainConfig;

// A small practice island built in code: grass round a tee, a green with the cup and its flag, long
// grass, sand, a pond, a tree, a 10 degree slope down to the near edge, two out-of-bounds tiles, and
// out-of-bounds walls and a base around it. It stands in for a scene file until the terrain builder
// makes collision meshes from block heights; the tests and the benchmark play on it.
class TestHole {
public:
    // The tile table, by index.
    enum Tile { EDGE = 0, GRASS = 1, GREEN = 2, LONG_GRASS = 3, SAND = 4, ROCK = 5, OUT = 6, WATER = 7 };

    static constexpr int WIDTH = 12;
    static constexpr int DEPTH = 6;
    static constexpr float GROUND = 1.0f;
    static constexpr float BALL_RADIUS = 0.1f;
    static constexpr float BALL_FRICTION = 0.4f;
    static constexpr float SLOPE_DEGREES = 10.0f;

    // The island's cells, row z = 0 first, x left to right: G grass, C green, L long grass, S sand,
    // R rock, W pond, X out-of-bounds tile, / the slope (grass).
    static const std::vector<std::string>& Layout();

    // One surface: friction of its physics material, and the ball's own rules on it.
    struct SurfaceSpec {
        float Friction = 0.6f;
        bool Stick = false;
        float Bounciness = 0.0f;
        float AngleLoss = 0.5f;
        float ExtraFriction = 0.0f;
        int RestPriority = 0;
    };
    static std::shared_ptr<SurfaceData> MakeSurface(const SurfaceSpec& spec, const std::string& name);

    // A "Terrain" root with a TerrainConfig holding the island's tile table.
    static TerrainConfig* MakeConfig(Vector3 rootPosition = Vector3::Zero());
    // A block object under the config's root at cell (x, z) with these sixteen surface heights, its
    // collider on "EditorOnly".
    static TerrainBlock* MakeBlock(TerrainConfig* config, int x, int z, int tileIndex,
                                   const std::vector<float>& heights);
    static TerrainBlock* MakeFlatBlock(TerrainConfig* config, int x, int z, int tileIndex, float height = GROUND);
    // One collision object for all the cells of a tile, as the terrain builder combines them: the
    // walkable surfaces only, with a TerrainBlock carrying the tile.
    struct CellHeights {
        int X = 0;
        int Z = 0;
        std::vector<float> Heights;
    };
    static TerrainBlock* MakeCombined(TerrainConfig* config, int tileIndex, const std::vector<CellHeights>& cells);
    // The heights of a block falling towards -z at `degrees`, meeting `height` at its far edge.
    static std::vector<float> SlopeHeights(float height, float degrees);
    // The surface kind of a tile index.
    static int TileTypeOf(int tileIndex);

    // The ball object: body, sphere collider with its material, GolfBall.
    static GolfBall* MakeBall(Vector3 position);
    // A cup at `position` (a trigger) with a flag pole child.
    static GolfHole* MakeCup(Vector3 position);
    // A tree trigger on "Tree" whose foot is at `foot`.
    static GameObject* MakeTree(Vector3 foot, float radius = 0.5f);
    // An out-of-bounds box on "OutOfBounds".
    static GameObject* MakeOutOfBounds(Vector3 center, Vector3 size, bool trigger);
    // A pond's water box on "Water".
    static GameObject* MakeWater(Vector3 center, Vector3 size);

    struct Built {
        TerrainConfig* Config = nullptr;
        GolfBall* Ball = nullptr;
        GolfHole* Cup = nullptr;
        GameObject* Tree = nullptr;
        Vector3 Tee;
        Vector3 CupPosition;
        Vector3 TreeFoot;
    };
    // The whole island with its ball at the tee and a clock object.
    static Built Build();

    static Vector3 CellCentre(int x, int z, float height = GROUND) {
        return Vector3(static_cast<float>(x) + 0.5f, height, static_cast<float>(z) + 0.5f);
    }
};

}  // namespace qv
