/*
 * Builds a small golf island out of game objects, without loading a scene. One table of eight
 * tiles feeds the ground: its order gives the tile indices, its surfaces go into the terrain
 * configuration, and blocks take their type and collider material by index. Build reads the letter
 * map, gathers the cells by tile, makes one collision object per tile in use, then adds water,
 * boundary boxes, cup, tree and ball. The configuration has to exist before any block, because
 * blocks are parented to it and get their materials from it.
 */
#include "ballplay/TestHole.h"

#include <array>
#include <cmath>

#include "ballplay/GolfBall.h"
#include "ballplay/GolfHole.h"
#include "foundation/TimeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/BlockMesh.h"
#include "world/SurfaceData.h"
#include "world/Terrain.h"
#include "world/TerrainBlock.h"
#include "world/TerrainConfig.h"
#include "world/TerrainProp.h"
#include "world/TerrainTile.h"

namespace qv {

namespace {

// One row of the tile table: the type, the surface made from it, and the name given to that
// surface's physics material.
struct TileEntry {
    TerrainTile::ETileType Type;
    TestHole::SurfaceSpec Surface;
    const char* Name;
};

// A row's position is its tile index, so the order must match the Tile enum: row 2 is GREEN, row 5
// is ROCK. A row inserted in the middle would shift the index of those after it. Fields that a row
// leaves out keep the SurfaceSpec defaults, so grass has an AngleLoss of 0.5 and no bounciness.
const std::array<TileEntry, 8>& Tiles() {
    static const std::array<TileEntry, 8> tiles = {{
        {TerrainTile::Edge, {.Friction = 0.6f}, "edge"},
        {TerrainTile::Grass, {.Friction = 0.6f, .RestPriority = 1}, "grass"},
        {TerrainTile::CutGrass, {.Friction = 0.3f, .Stick = true, .RestPriority = 2}, "green"},
        {TerrainTile::LongGrass, {.Friction = 0.9f, .RestPriority = 1}, "long grass"},
        {TerrainTile::Sand, {.Friction = 0.9f, .ExtraFriction = 3.0f, .RestPriority = 1}, "sand"},
        {TerrainTile::Rock, {.Friction = 0.5f, .Bounciness = 0.6f, .AngleLoss = 0.3f, .RestPriority = 0}, "rock"},
        {TerrainTile::OutOfBounds, {.Friction = 0.6f}, "out of bounds"},
        {TerrainTile::Water, {.Friction = 0.6f}, "water"},
    }};
    return tiles;
}

// A negative result means the name has no layer. Falling back to 0 keeps a negative number away
// from SetLayer, so the objects can still be built, though without a layer of their own.
int LayerOrDefault(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : 0;
}

}  // namespace

// Build indexes these rows without a bounds check, so there must be at least DEPTH rows of at
// least WIDTH characters. The water, cup, tree and tee are placed by fixed coordinates, so moving
// the pond or the green here means changing those numbers in Build as well.
const std::vector<std::string>& TestHole::Layout() {
    static const std::vector<std::string> layout = {
        "////////////",  // z = 0: the slope down to the near edge
        "GGLLGWWGSSCC",  // z = 1
        "GGLLGWWGSSCC",  // z = 2
        "GGGGGGGRRGCC",  // z = 3
        "GGGGGGGGGGGG",  // z = 4
        "XGGGGGGGGGGX",  // z = 5
    };
    return layout;
}

// The single friction value serves as both dynamic and static friction. Bounciness, angle loss and
// extra roll friction are stored on the SurfaceData alone and are not passed to the physics
// material. Each call makes a new surface and material, so tiles never share one.
std::shared_ptr<SurfaceData> TestHole::MakeSurface(const SurfaceSpec& spec, const std::string& name) {
    auto surface = std::make_shared<SurfaceData>();
    surface->Material = std::make_shared<PhysicMaterial>(name);
    surface->Material->DynamicFriction = spec.Friction;
    surface->Material->StaticFriction = spec.Friction;
    surface->StickToSurface = spec.Stick;
    surface->Bounciness = spec.Bounciness;
    surface->BounceAngleLoss = spec.AngleLoss;
    surface->RollExtraFriction = spec.ExtraFriction;
    surface->RestPriority = spec.RestPriority;
    return surface;
}

// Looks in the fixed table rather than in a config, and answers None for an index below 0 or above
// 7.
int TestHole::TileTypeOf(int tileIndex) {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(Tiles().size())) return TerrainTile::None;
    return Tiles()[static_cast<size_t>(tileIndex)].Type;
}

TerrainConfig* TestHole::MakeConfig(Vector3 rootPosition) {
    GameObject* root = GameObject::Create("Terrain");
    root->GetTransform()->SetPosition(rootPosition);
    // The table is complete before the configuration wakes and checks it.
    root->SetActive(false);
    TerrainConfig* config = root->AddComponent<TerrainConfig>();
    config->TextureSourceWidth = 512;
    config->TextureSourceHeight = 512;
    int cell = 0;
    for (const TileEntry& entry : Tiles()) {
        TerrainTile tile;
        tile.TileType = entry.Type;
        // Counts along with the table, so the tile with index n also sits at position n of
        // TerrainTiles.
        tile.Index = cell++;
        tile.SurfaceData = MakeSurface(entry.Surface, entry.Name);
        config->TerrainTiles.push_back(std::move(tile));
    }
    // The link is set while the root is still inactive, so the Terrain has its configuration when
    // the root is switched on.
    root->AddComponent<Terrain>()->TerrainConfig = config;
    root->SetActive(true);
    return config;
}

// The heights are four rows of four, as SlopeHeights and MakeFlatBlock supply them. One set of
// built data feeds both the drawn mesh and the collision mesh. Unlike MakeCombined, the collider
// here takes all the built triangles, not just those of the walkable surface.
TerrainBlock* TestHole::MakeBlock(TerrainConfig* config, int x, int z, int tileIndex,
                                  const std::vector<float>& heights) {
    GameObject* object = GameObject::Create("Block_" + std::to_string(x) + "_" + std::to_string(z));
    object->SetLayer(LayerOrDefault("EditorOnly"));
    object->GetTransform()->SetParent(config->GetTransform(), false);
    object->GetTransform()->SetLocalPosition(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)));

    const BlockMeshData data = BlockMesh::Build(heights);
    auto mesh = std::make_shared<Mesh>("block");
    mesh->SetVertices(data.Verts);
    mesh->SetUv(data.UVs);
    mesh->SetTriangles(std::vector<uint32_t>(data.Tris.begin(), data.Tris.end()));
    mesh->RecalculateNormals();
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>();

    MeshCollider* hits = object->AddComponent<MeshCollider>();
    auto collision = std::make_shared<CollisionMesh>();
    collision->Vertices = data.Verts;
    collision->Triangles = data.Tris;
    hits->SetSharedMesh(collision);
    // When the config has no tile for this index, the collider gets no shared material but the
    // block is still made.
    if (const TerrainTile* tile = config->GetTile(tileIndex))
        hits->SetSharedMaterial(tile->SurfaceData ? tile->SurfaceData->Material : nullptr);

    TerrainBlock* block = object->AddComponent<TerrainBlock>();
    block->Config = config;
    block->Filter = filter;
    block->MeshHits = hits;
    block->TileIndex = tileIndex;
    block->SurfaceType = static_cast<TerrainTile::ETileType>(TileTypeOf(tileIndex));
    block->BlockX = x;
    block->BlockZ = z;
    return block;
}

TerrainBlock* TestHole::MakeFlatBlock(TerrainConfig* config, int x, int z, int tileIndex, float height) {
    return MakeBlock(config, x, z, tileIndex, std::vector<float>(16, height));
}

// The four heights of a row are equal, so the block tilts along one axis only. The full drop over
// a cell is tan(degrees), about 0.176 at 10 degrees: with a height of 1, a row whose UVX is 1
// stays at 1.0 and one whose UVX is 0 lies at about 0.824.
std::vector<float> TestHole::SlopeHeights(float height, float degrees) {
    const float rise = std::tan(degrees * Mathf::Deg2Rad);
    std::vector<float> heights(16);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            heights[static_cast<size_t>(4 * r + c)] = height - (1.0f - BlockMesh::UVX[static_cast<size_t>(r)]) * rise;
    return heights;
}

// The position is the ball's centre, so a ball resting on level ground needs it BALL_RADIUS above
// that ground.
GolfBall* TestHole::MakeBall(Vector3 position) {
    GameObject* object = GameObject::Create("Ball");
    object->GetTransform()->SetPosition(position);
    Rigidbody* body = object->AddComponent<Rigidbody>();
    body->SetMass(0.05f);
    SphereCollider* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(BALL_RADIUS);
    auto material = std::make_shared<PhysicMaterial>("ball");
    material->DynamicFriction = BALL_FRICTION;
    material->StaticFriction = BALL_FRICTION;
    sphere->SetSharedMaterial(material);
    GolfBall* ball = object->AddComponent<GolfBall>();
    ball->Collider = sphere;
    ball->PassThroughEnergyLoss = 0.3f;
    return ball;
}

// The trigger's radius of 0.15 is a little more than the ball's 0.1. Being a trigger, it detects
// the ball without pushing it away.
GolfHole* TestHole::MakeCup(Vector3 position) {
    GameObject* object = GameObject::Create("Cup");
    object->GetTransform()->SetPosition(position);
    SphereCollider* trigger = object->AddComponent<SphereCollider>();
    trigger->SetRadius(0.15f);
    trigger->SetIsTrigger(true);
    GameObject* pole = GameObject::Create("FlagPole", object->GetTransform());
    GolfHole* cup = object->AddComponent<GolfHole>();
    cup->FlagPole = pole;
    return cup;
}

// The sphere is centred on the foot, so on level ground its lower half is buried and the default
// radius reaches 0.5 above it. As a trigger it does not stop a ball.
GameObject* TestHole::MakeTree(Vector3 foot, float radius) {
    GameObject* object = GameObject::Create("Tree");
    object->SetLayer(LayerOrDefault("Tree"));
    object->GetTransform()->SetPosition(foot);
    SphereCollider* trigger = object->AddComponent<SphereCollider>();
    trigger->SetRadius(radius);
    trigger->SetIsTrigger(true);
    object->AddComponent<TerrainProp>();
    return object;
}

// The flag chooses between two kinds of boundary: a wall that a ball can enter, and a solid base
// that it can land on.
GameObject* TestHole::MakeOutOfBounds(Vector3 center, Vector3 size, bool trigger) {
    GameObject* object = GameObject::Create(trigger ? "OutOfBoundsWall" : "OutOfBoundsBase");
    object->SetLayer(LayerOrDefault("OutOfBounds"));
    object->GetTransform()->SetPosition(center);
    BoxCollider* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    if (!trigger) {
        // A rough base: a ball that lands there is slowed by the contact damping and settles soon.
        auto rough = std::make_shared<PhysicMaterial>("out of bounds base");
        rough->DynamicFriction = 1.0f;
        rough->StaticFriction = 1.0f;
        box->SetSharedMaterial(rough);
    }
    return object;
}

GameObject* TestHole::MakeWater(Vector3 center, Vector3 size) {
    GameObject* object = GameObject::Create("Pond");
    object->SetLayer(LayerOrDefault("Water"));
    object->GetTransform()->SetPosition(center);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

// The object keeps no cell position of its own: the cells' offsets are built into the vertices
// instead. It has no mesh filter or renderer, so it only collides and draws nothing.
TerrainBlock* TestHole::MakeCombined(TerrainConfig* config, int tileIndex, const std::vector<CellHeights>& cells) {
    GameObject* object = GameObject::Create("Hits_" + std::to_string(tileIndex));
    object->SetLayer(LayerOrDefault("EditorOnly"));
    object->GetTransform()->SetParent(config->GetTransform(), false);
    auto collision = std::make_shared<CollisionMesh>();
    for (const CellHeights& cell : cells) {
        const BlockMeshData data = BlockMesh::Build(cell.Heights);
        // Each cell's triangles count from 0, so they are shifted by the number of vertices
        // already gathered. The first cell gets 0, the second SURFACE_VERTEX_COUNT. The base must
        // be read before this cell's vertices are added.
        const int base = static_cast<int>(collision->Vertices.size());
        const Vector3 offset(static_cast<float>(cell.X), 0.0f, static_cast<float>(cell.Z));
        for (int i = 0; i < BlockMesh::SURFACE_VERTEX_COUNT; ++i)
            collision->Vertices.push_back(data.Verts[static_cast<size_t>(i)] + offset);
        for (int i = 0; i < BlockMesh::SURFACE_INDEX_COUNT; ++i)
            collision->Triangles.push_back(base + data.Tris[static_cast<size_t>(i)]);
    }
    MeshCollider* hits = object->AddComponent<MeshCollider>();
    hits->SetSharedMesh(collision);
    if (const TerrainTile* tile = config->GetTile(tileIndex))
        hits->SetSharedMaterial(tile->SurfaceData ? tile->SurfaceData->Material : nullptr);
    TerrainBlock* block = object->AddComponent<TerrainBlock>();
    block->Config = config;
    block->MeshHits = hits;
    block->TileIndex = tileIndex;
    block->SurfaceType = static_cast<TerrainTile::ETileType>(TileTypeOf(tileIndex));
    return block;
}

// The config root stays at the origin, which makes cell coordinates equal to world coordinates.
// Cup, tree, ball, water and boundary boxes are placed in world space and would not follow a root
// put elsewhere.
TestHole::Built TestHole::Build() {
    Built built;
    GameObject::Create("Clock")->AddComponent<TimeHelper>();
    built.Config = MakeConfig();
    // As the terrain builder leaves a hole: one collision object per tile, with the walkable surface
    // of all its cells.
    std::vector<std::vector<CellHeights>> cellsByTile(WATER + 1);
    const std::vector<std::string>& layout = Layout();
    for (int z = 0; z < DEPTH; ++z) {
        for (int x = 0; x < WIDTH; ++x) {
            const char kind = layout[static_cast<size_t>(z)][static_cast<size_t>(x)];
            int tile = -1;
            switch (kind) {
                // The slope shares the grass tile, so it joins the level grass in one collision
                // object; only its heights differ.
                case 'G': case '/': tile = GRASS; break;
                case 'C': tile = GREEN; break;
                case 'L': tile = LONG_GRASS; break;
                case 'S': tile = SAND; break;
                case 'R': tile = ROCK; break;
                case 'X': tile = OUT; break;
                default: break;  // the pond: no ground, the water below
            }
            if (tile < 0) continue;
            const std::vector<float> heights =
                kind == '/' ? SlopeHeights(GROUND, SLOPE_DEGREES) : std::vector<float>(16, GROUND);
            cellsByTile[static_cast<size_t>(tile)].push_back({x, z, heights});
        }
    }
    // Edge and water have no cells in this layout, so their lists stay empty and get no object.
    for (size_t tile = 0; tile < cellsByTile.size(); ++tile)
        if (!cellsByTile[tile].empty()) MakeCombined(built.Config, static_cast<int>(tile), cellsByTile[tile]);
    // The box spans x 5 to 7 and z 1 to 3, exactly the four W cells. Its top is at 0.7, which is
    // 0.3 below the ground around it.
    MakeWater(Vector3(6.0f, GROUND - 0.4f, 2.0f), Vector3(2.0f, 0.2f, 2.0f));

    // Walls a little outside the island catch a ball that leaves it low; the base under everything
    // catches one that flies over them.
    const float w = static_cast<float>(WIDTH);
    const float d = static_cast<float>(DEPTH);
    // With w = 12 and d = 6 this wall covers x -2 to 14, z -2 to -1 and y 0 to 2. The side walls
    // run from z -2 to 8, so the four overlap at the corners and leave no gap there.
    MakeOutOfBounds(Vector3(w * 0.5f, GROUND, -1.5f), Vector3(w + 4.0f, 2.0f, 1.0f), true);
    MakeOutOfBounds(Vector3(w * 0.5f, GROUND, d + 1.5f), Vector3(w + 4.0f, 2.0f, 1.0f), true);
    MakeOutOfBounds(Vector3(-1.5f, GROUND, d * 0.5f), Vector3(1.0f, 2.0f, d + 4.0f), true);
    MakeOutOfBounds(Vector3(w + 1.5f, GROUND, d * 0.5f), Vector3(1.0f, 2.0f, d + 4.0f), true);
    // The top of the base is at y = -0.5, half a unit below the walls' lower edges, and it reaches
    // 20 units past the island on each side.
    MakeOutOfBounds(Vector3(w * 0.5f, -1.0f, d * 0.5f), Vector3(w + 40.0f, 1.0f, d + 40.0f), false);

    // This gives (11, 1, 3), the corner where four green cells meet, so the cup has green on all
    // sides.
    built.CupPosition = CellCentre(10, 2) + Vector3(0.5f, 0.0f, 0.5f);
    built.Cup = MakeCup(built.CupPosition);
    built.TreeFoot = CellCentre(4, 4);
    built.Tree = MakeTree(built.TreeFoot);
    // Raised by the ball's radius to y = 1.1, so that the ball starts just touching the grass.
    built.Tee = CellCentre(1, 3, GROUND + BALL_RADIUS);
    built.Ball = MakeBall(built.Tee);
    return built;
}

}  // namespace qv
