/*
 * Turns a parsed hole layout into scene JSON and checks the result. ReadTileTable maps layout
 * letters to tile indices, and MakeBlockRecords combines those indices with the surface heights
 * from CellHeights. MakeHoleScene writes the records into the terrain and sets the ball, cup and
 * props at heights taken from the same function through CellGround, so objects and ground agree.
 * VerifyHoleScene then builds the island from the same layout and table and reads the
 * out-of-bounds colliders back from the finished scene. The layout must already have a tee, a cup
 * and ramps that lie between level cells, because the code here uses them without testing.
 */
#include "tools/coursebuilder/HoleScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "world/BlockMesh.h"
#include "world/TerrainGenerator.h"

namespace qv::coursebuilder {

namespace {

using nlohmann::json;

// Used for the ball's lift on the tee: 0.1 plus a gap of 0.01 puts its position 0.11 above
// CellGround.
constexpr float BALL_RADIUS = 0.1f;
// The other camera heights are offsets from this one, so changing it moves them together: 14 gives
// a NearHeight of 9, a FarHeight of 16 and a MaxIdleHeight of 20.
constexpr float IDLE_HEIGHT = 14.0f;
constexpr float PI = 3.14159265f;
// Rough and rock are not putted on: their inner points carry a little of the terrain's detail noise
// so that they read as uneven ground, while the cell edges stay at their level and weld to neighbours.
constexpr float ROUGH_BUMP = 0.35f;

// The names must equal the TileType strings of the terrain template, since ReadTileTable compares
// them as text. Each letter here is also required: a template without an entry for its kind is
// rejected, even if no layout uses the letter. Letters index a table of 128, so they must stay
// plain ASCII.
const std::map<char, std::string> LETTER_KINDS = {{'G', "Grass"}, {'C', "CutGrass"}, {'L', "LongGrass"},
                                                  {'R', "Rock"},  {'D', "Dirt"},     {'S', "Sand"},
                                                  {'W', "Water"}, {'X', "OutOfBounds"}};

json Vec(float x, float y, float z) { return json::array({x, y, z}); }
json Vec(const std::array<float, 3>& v) { return Vec(v[0], v[1], v[2]); }

// Takes digits only: '3' gives 1.0 + 0.5 * 3 = 2.5. A ramp mark is not rejected but turned into a
// height far off the island, '^' giving 24, which is why a ramp's neighbours must be levels.
float Level(char mark) { return GROUND + LEVEL_STEP * static_cast<float>(mark - '0'); }

bool IsLevel(char mark) { return mark >= '0' && mark <= '9'; }

// Euler angles (degrees, pitch down positive) that look from `from` to `to`.
json LookAt(const std::array<float, 3>& from, const std::array<float, 3>& to) {
    // Yaw 0 looks along +z and yaw 90 along +x, hence atan2(dx, dz) and not the usual order. Pitch
    // is negated so that a target below gives a positive angle: from (0, 5, 0) to (0, 0, 5) the
    // result is pitch 45, yaw 0. A target straight above or below has no heading and gets yaw 0.
    const float dx = to[0] - from[0];
    const float dy = to[1] - from[1];
    const float dz = to[2] - from[2];
    const float yaw = std::atan2(dx, dz) * 180.0f / PI;
    const float pitch = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * 180.0f / PI;
    return Vec(pitch, yaw, 0.0f);
}

// Cells are one unit wide with their index at the low corner, so cell (3, 7) has its centre at x
// 3.5, z 7.5. The height is the surface as built, including a pond's drop or a rough cell's bumps,
// with lift added on top.
std::array<float, 3> CellCentre(const HoleLayout& hole, const Cell& cell, float lift) {
    return {static_cast<float>(cell.X) + 0.5f, CellGround(hole, cell.X, cell.Z) + lift, static_cast<float>(cell.Z) + 0.5f};
}

json Object(const std::string& name, const std::array<float, 3>& position, json components = json::array()) {
    return json{{"name", name}, {"position", Vec(position)}, {"components", std::move(components)}};
}

json Instance(const std::string& name, const std::string& templ, const std::array<float, 3>& position, float yaw,
              float scale = 1.0f) {
    return json{{"name", name},
                {"template", templ},
                {"position", Vec(position)},
                {"rotation", Vec(0.0f, yaw, 0.0f)},
                {"scale", Vec(scale, scale, scale)}};
}

// VerifyHoleScene reads these objects back: it expects the collider as the first component, with
// Size and IsTrigger among its fields, and tells the solid base from the walls by IsTrigger.
// Changing this shape means changing that loop too.
json Box(const std::string& name, int layer, const std::array<float, 3>& centre, const std::array<float, 3>& size,
         bool trigger) {
    json box = {{"type", "BoxCollider"}, {"fields", {{"IsTrigger", trigger}, {"Size", Vec(size)}}}};
    if (!trigger)
        box["fields"]["Material"] = {{"Name", "out of bounds base"}, {"DynamicFriction", 1.0}, {"StaticFriction", 1.0}};
    json object = Object(name, centre, json::array({box}));
    object["layer"] = layer;
    return object;
}

// The opening flight when the layout gives none: high behind the green, round to the side, down behind
// the tee looking up the hole.
std::vector<std::array<float, 3>> DefaultCameraPath(const HoleLayout& hole) {
    // With the tee at (5.5, 1, 0.5) and the cup at (5.5, 1, 10.5) the length is 10 and the
    // direction (0, 1), which gives the points (5.5, 6, 14.5), (-2.5, 7, 5.5) and (5.5, 4, -3.5).
    const auto cup = CellCentre(hole, *hole.Cup, 0.0f);
    const auto tee = CellCentre(hole, *hole.Tee, 0.0f);
    const float dx = cup[0] - tee[0];
    const float dz = cup[2] - tee[2];
    // The floor of 1 keeps the divisions below from dividing by zero if tee and cup share a
    // centre; the direction is then (0, 0).
    const float length = std::max(1.0f, std::sqrt(dx * dx + dz * dz));
    const float ux = dx / length;
    const float uz = dz / length;
    return {{cup[0] + ux * 4.0f, cup[1] + 5.0f, cup[2] + uz * 4.0f},
            {(cup[0] + tee[0]) * 0.5f - uz * (length * 0.5f + 3.0f), cup[1] + 6.0f,
             (cup[2] + tee[2]) * 0.5f + ux * (length * 0.5f + 3.0f)},
            {tee[0] - ux * 4.0f, tee[1] + 3.0f, tee[2] - uz * 4.0f}};
}

}  // namespace

TileTable ReadTileTable(const std::string& text, const std::string& source) {
    // Parsing with exceptions off yields a discarded value for malformed JSON, so broken text ends
    // in the same error as a template that lacks the component. If several TerrainConfig
    // components have fields, the last one is used.
    const json document = json::parse(text, nullptr, false);
    const json* tiles = nullptr;
    if (!document.is_discarded() && document.contains("components"))
        for (const json& component : document["components"])
            if (component.value("type", "") == "TerrainConfig" && component.contains("fields"))
                tiles = &component["fields"]["TerrainTiles"];
    if (tiles == nullptr || !tiles->is_array())
        throw std::runtime_error(source + ": no TerrainConfig component with a TerrainTiles list");
    TileTable table;
    // Zero is a valid tile index, so -1 marks a letter without a tile. '.' keeps -1 for good,
    // which is why MakeBlockRecords skips empty cells before looking up their index.
    table.ByLetter.fill(-1);
    const auto kindOf = [](const std::string& name) {
        for (int n = 0; n < TerrainTile::MaxTiles; ++n)
            if (name == TerrainTile::TileTypeName(static_cast<TerrainTile::ETileType>(n)))
                return static_cast<TerrainTile::ETileType>(n);
        return TerrainTile::None;
    };
    // Each entry is added to Tiles, even one whose kind is unknown and becomes None, so that
    // positions in Tiles match positions in the template's list. The indices in ByLetter and in
    // the block records depend on that match.
    for (size_t i = 0; i < tiles->size(); ++i) {
        const json& entry = (*tiles)[i];
        const std::string kind = entry.value("TileType", "None");
        BuildTile tile;
        tile.Type = kindOf(kind);
        tile.HasSurface = entry.contains("SurfaceData");
        tile.SurfaceName = kind;
        for (const json& against : entry.value("FringeAgainst", json::array()))
            if (against.is_string()) tile.FringeAgainst.push_back(kindOf(against.get<std::string>()));
        tile.HasFringe = !tile.FringeAgainst.empty();
        table.Tiles.push_back(tile);
        // The test for a negative index lets the first entry of a kind win: with Grass, Sand,
        // Grass in the list, 'G' maps to 0 and stays there when entry 2 is reached.
        for (const auto& [letter, name] : LETTER_KINDS)
            if (name == kind && table.IndexOf(letter) < 0) table.ByLetter[static_cast<size_t>(letter)] = static_cast<int>(i);
    }
    for (const auto& [letter, name] : LETTER_KINDS)
        if (table.IndexOf(letter) < 0)
            throw std::runtime_error(source + ": no " + name + " tile for the layout letter '" + letter + "'");
    return table;
}

// Works in two steps: the height mark gives the base surface, then the tile letter lowers or
// roughens it. Called several times for the same cell, for the records, for placing objects and
// again for verification, so its result must depend on the layout alone.
std::array<float, 16> CellHeights(const HoleLayout& hole, int x, int z) {
    std::array<float, 16> heights{};
    const char mark = hole.HeightAt(x, z);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float h = GROUND;
            if (IsLevel(mark)) {
                // '^' and 'v' share one formula, as do '<' and '>': the slope follows the levels
                // of the two neighbours, not the direction of the arrow. With '0' at z - 1 and '2'
                // at z + 1, row r gets 1.0 + 1.0 * UVX[r]. The neighbours are read without a
                // bounds test here, so a ramp must not sit on the grid's edge in its own
                // direction.
                h = Level(mark);
            } else if (mark == '^' || mark == 'v') {
                h = Level(hole.HeightAt(x, z - 1)) +
                    (Level(hole.HeightAt(x, z + 1)) - Level(hole.HeightAt(x, z - 1))) * BlockMesh::UVX[static_cast<size_t>(r)];
            } else if (mark == '<' || mark == '>') {
                h = Level(hole.HeightAt(x - 1, z)) +
                    (Level(hole.HeightAt(x + 1, z)) - Level(hole.HeightAt(x - 1, z))) * BlockMesh::UVX[static_cast<size_t>(c)];
            }
            heights[static_cast<size_t>(4 * r + c)] = h;
        }
    }
    const char tile = hole.TileAt(x, z);
    if (tile == 'W') {
        // All sixteen points drop by the same amount, so the water stays flat on a level cell: at
        // level 0 it lies at 0.7 beside ground at 1.0.
        for (float& h : heights) h -= WATER_DROP;
    } else if ((tile == 'L' || tile == 'R') && IsLevel(mark)) {
        TerrainNoiseSettings noise;
        // The seed comes from the grid size alone, so repeated calls for one hole use the same
        // noise settings. Holes of equal width and depth share a seed.
        noise.SeedNumber = 7919 * (hole.Width() + 31 * hole.Depth());
        // In the 4r + c numbering these are rows 1 and 2 at columns 1 and 2; index 9, for example,
        // is row 2, column 1. The other twelve points form the cell's border and must not move, or
        // the cell would part from its neighbours. Ramps are left out by the level test above, so
        // a rough ramp stays smooth.
        for (int inner : {5, 6, 9, 10}) {
            float detail = 0.0f;
            // The noise is sampled at the point's place in the whole grid, not within the cell, so
            // neighbouring rough cells get different bumps instead of one repeated pattern.
            const double wx = x + BlockMesh::UVX[static_cast<size_t>(inner % 4)];
            const double wz = z + BlockMesh::UVX[static_cast<size_t>(inner / 4)];
            const float base = TerrainGenerator::SurfaceHeight(noise, wx * 3.0, wz * 3.0, detail);
            heights[static_cast<size_t>(inner)] += (base - noise.BlockHeight) * 0.1f * ROUGH_BUMP + detail * ROUGH_BUMP;
        }
    }
    return heights;
}

// Averages the four inner points, the ones that carry the bumps, so an object on rough or rock
// stands at the mean of the uneven surface and not at the nominal level.
float CellGround(const HoleLayout& hole, int x, int z) {
    const std::array<float, 16> h = CellHeights(hole, x, z);
    return (h[5] + h[6] + h[9] + h[10]) * 0.25f;
}

// Used both for the scene's terrain and for the trial build in VerifyHoleScene, so the island that
// is checked has the blocks that were written. Records run row by row from z = 0, with x rising
// inside each row.
std::vector<TerrainBlockRecord> MakeBlockRecords(const HoleLayout& hole, const TileTable& tiles) {
    std::vector<TerrainBlockRecord> records;
    for (int z = 0; z < hole.Depth(); ++z) {
        for (int x = 0; x < hole.Width(); ++x) {
            const char tile = hole.TileAt(x, z);
            if (tile == '.') continue;
            TerrainBlockRecord record;
            record.X = x;
            record.Z = z;
            record.Tile = tiles.IndexOf(tile);
            const std::array<float, 16> heights = CellHeights(hole, x, z);
            record.Heights.assign(heights.begin(), heights.end());
            const char mark = hole.HeightAt(x, z);
            // A ramp has no single level and is recorded as layer 0, whatever levels it joins; its
            // real slope is carried by Heights.
            record.HeightLayer = IsLevel(mark) ? mark - '0' : 0;
            records.push_back(record);
        }
    }
    return records;
}

// Objects refer to each other by path strings such as "CameraRig/Camera" or "Terrain", so renaming
// or moving an object means changing each reference to it as well. Tee and Cup are dereferenced
// unchecked, and the tile table has to come from the terrain template named below, because blocks
// store indices into its list.
json MakeHoleScene(const HoleLayout& hole, const TileTable& tiles) {
    json objects = json::array();
    objects.push_back(Object("GameFlow", {0, 0, 0},
                             json::array({{{"type", "GameScene"}, {"fields", {{"GameData", "data/GameData.json"}}}}})));
    objects.push_back(Object("Clock", {0, 0, 0}, json::array({{{"type", "TimeHelper"}}})));
    json sun = Object("Sun", {0, 10, 0},
                      json::array({{{"type", "Light"},
                                    {"fields", {{"Color", hole.SunColor}, {"Intensity", hole.SunIntensity}}}}}));
    sun["rotation"] = Vec(50.0f, -35.0f, 0.0f);
    objects.push_back(sun);

    std::vector<std::array<float, 3>> path;
    for (const CameraPoint& point : hole.CameraPath) path.push_back(point.Position);
    if (path.empty()) path = DefaultCameraPath(hole);
    const std::array<float, 3> cup = CellCentre(hole, *hole.Cup, 0.0f);
    const std::array<float, 3> tee = CellCentre(hole, *hole.Tee, 0.0f);
    // The player's camera rig: a pivot over the tee turned to the cup, the camera on it, and the point it
    // looks at. The opening flight is the marker's path, flown once when the hole starts.
    const float yawToCup = LookAt(tee, cup)[1].get<float>();
    // The rig stands on the tee and takes only the yaw towards the cup; its pitch is fixed at 45
    // below, so a cup on a higher or lower level does not tilt the view.
    json rig = Object("CameraRig", tee,
                      json::array({{{"type", "PlayerCamera"},
                                    {"fields", {{"Ball", {{"path", "Ball"}, {"component", "GolfBall"}}},
                                                {"CameraObj", {{"path", "CameraRig/Camera"}, {"component", "Camera"}}},
                                                {"LookTarget", "LookTarget"},
                                                {"PredictionArc", {{"path", "CameraRig/PredictionArc"}, {"component", "LineRenderer"}}},
                                                {"ImpactProjector", {{"path", "ImpactProjector"}, {"component", "Projector"}}},
                                                {"TouchProjector", {{"path", "TouchProjector"}, {"component", "Projector"}}},
                                                {"BallReadySound", "UI_BallReady"},
                                                // The islands are a dozen cells long: seen from the engine's
                                                // usual idle height they would shrink to a speck.
                                                {"IdleHeight", IDLE_HEIGHT},
                                                {"MaxIdleHeight", IDLE_HEIGHT + 6.0f},
                                                // The aim closes in from there, and a full pull backs off less.
                                                {"NearHeight", IDLE_HEIGHT - 5.0f},
                                                {"FarHeight", IDLE_HEIGHT + 2.0f},
                                                // A narrower lens than the engine's wide idle view, which
                                                // would leave the island a patch in the middle of the sky.
                                                {"MaxFOV", 50.0f},
                                                // The landing mark spans the stroke's likely scatter on
                                                // these small islands, not a whole fairway.
                                                {"PredictionFXScaleMin", 0.25f},
                                                {"FocusFOV", 38.0f}}}}}));
    rig["rotation"] = Vec(45.0f, yawToCup, 0.0f);
    json lens = Object("Camera", {0.0f, 0.0f, -8.0f},
                       json::array({{{"type", "Camera"},
                                     {"fields", {{"FieldOfView", 50.0},
                                                 {"ClearFlags", "SolidColor"},
                                                 {"BackgroundColor", hole.Sky}}}}}));
    // What the aim shows: the arc of the stroke, the spot where it lands and the mark under a ball ready
    // to be taken. The marks are decals cast straight down.
    json arc = Object("PredictionArc", {0, 0, 0},
                      json::array({{{"type", "LineRenderer"},
                                    {"fields", {{"StartWidth", 0.07f}, {"EndWidth", 0.035f}, {"UseWorldSpace", true}}}}}));
    const auto mark = [&tee](const std::string& name, float size) {
        json object = Object(name, tee,
                             json::array({{{"type", "Projector"},
                                           {"fields", {{"OrthographicSize", size},
                                                       {"NearClipPlane", 0.1f},
                                                       {"FarClipPlane", 12.0f}}}}}));
        object["rotation"] = Vec(90.0f, 0.0f, 0.0f);
        return object;
    };
    // The camera and the arc are children because the references above place them under CameraRig.
    // The two projectors and LookTarget are referenced by bare names and so go into the top-level
    // list.
    rig["children"] = json::array({lens, arc});
    objects.push_back(rig);
    objects.push_back(mark("ImpactProjector", 0.6f));
    objects.push_back(mark("TouchProjector", 1.0f));
    objects.push_back(Object("LookTarget", tee));
    // Duration grows with the number of points: the default path of three gives 2.0 + 1.5 * 3 =
    // 6.5.
    json intro = Object("CameraIntro", tee,
                        json::array({{{"type", "CameraTarget"}},
                                     {{"type", "SplineInterpolator"}},
                                     {{"type", "SplineController"},
                                      {"fields", {{"SplineRoot", "CameraIntro/Path"},
                                                  {"Duration", 2.0f + 1.5f * static_cast<float>(path.size())},
                                                  // The flight must end at its last point, which the player
                                                  // camera turns to the ball and sets at the idle distance
                                                  // behind the pivot: a closed path would fly back to the
                                                  // first point and leave the camera in front of the pivot,
                                                  // looking away from the island.
                                                  {"AutoClose", false},
                                                  {"AutoStart", false}}}}}));
    json nodes = Object("Path", {0, 0, 0});
    nodes["children"] = json::array();
    for (size_t i = 0; i < path.size(); ++i) {
        // CameraIntro stands at the tee, so its points are stored as offsets from it: (5.5, 4,
        // -3.5) with the tee at (5.5, 1, 0.5) becomes (0, 3, -4). The rotation is still worked out
        // from the undisplaced positions, which holds because neither parent is rotated.
        json point = Object("Point" + std::to_string(i), {path[i][0] - tee[0], path[i][1] - tee[1], path[i][2] - tee[2]});
        // The flight watches the cup until its last point, which turns to the tee, where play
        // begins. A path of one point looks at the tee.
        point["rotation"] = LookAt(path[i], i + 1 < path.size() ? cup : tee);
        nodes["children"].push_back(point);
    }
    intro["children"] = json::array({nodes});
    objects.push_back(intro);

    json blocks = json::array();
    for (const TerrainBlockRecord& record : MakeBlockRecords(hole, tiles))
        blocks.push_back({{"X", record.X},
                          {"Z", record.Z},
                          {"Tile", record.Tile},
                          {"Heights", record.Heights},
                          {"HeightLayer", record.HeightLayer}});
    // The TerrainConfig reference points back at this same object, whose component list here holds
    // only Terrain, so the config has to come from the template.
    json terrain = {{"name", "Terrain"},
                    {"template", "terrain/TerrainConfig"},
                    {"components",
                     json::array({{{"type", "Terrain"},
                                   {"fields",
                                    {{"TileWidth", hole.Width()},
                                     {"TileHeight", hole.Depth()},
                                     {"TerrainConfig", {{"path", "Terrain"}, {"component", "TerrainConfig"}}},
                                     {"Blocks", blocks}}}}})}};
    json regions = json::array();
    for (size_t i = 0; i < hole.OutOfBounds.size(); ++i) {
        const OutOfBoundsArea& a = hole.OutOfBounds[i];
        const auto fx = [](int v) { return static_cast<float>(v); };
        // Area bounds include their last cell, hence the + 1 on the far sides: X0 = 2, X1 = 4, Z0
        // = Z1 = 3 gives corners (2, 3), (5, 3), (5, 4) and (2, 4).
        json points = json::array({Vec(fx(a.X0), 0, fx(a.Z0)), Vec(fx(a.X1 + 1), 0, fx(a.Z0)),
                                   Vec(fx(a.X1 + 1), 0, fx(a.Z1 + 1)), Vec(fx(a.X0), 0, fx(a.Z1 + 1))});
        json region = Object("Region" + std::to_string(i), {0, 0, 0},
                             json::array({{{"type", "TerrainRegion"}, {"fields", {{"Points", points}}}}}));
        // Regions use a layer of their own and hang under the terrain, so VerifyHoleScene, which
        // counts top-level objects on layer 9, does not take them for walls.
        region["layer"] = 13;
        regions.push_back(region);
    }
    if (!regions.empty()) terrain["children"] = regions;
    objects.push_back(terrain);

    objects.push_back(Instance("Ball", "props/Ball", CellCentre(hole, *hole.Tee, BALL_RADIUS + 0.01f), 0.0f));
    json flagCup = Instance("Cup", "props/Cup", cup, LookAt(cup, tee)[1].get<float>());
    objects.push_back(flagCup);

    const std::map<std::string, std::string> propTemplates = {
        {"tree", "props/Tree"}, {"pine", "props/Pine"}, {"bush", "props/Bush"}, {"rock", "props/Rock"}};
    // The number is the position in the whole list, not per kind, so names stay distinct: tree0,
    // rock1, tree2. A kind missing from the map makes at() throw std::out_of_range.
    for (size_t i = 0; i < hole.Props.size(); ++i) {
        const PropPlacement& prop = hole.Props[i];
        objects.push_back(Instance(prop.Kind + std::to_string(i), propTemplates.at(prop.Kind),
                                   CellCentre(hole, prop.At, 0.0f), prop.Yaw, prop.Scale));
    }
    for (size_t i = 0; i < hole.Windmills.size(); ++i)
        objects.push_back(Instance("Windmill" + std::to_string(i), "props/Windmill",
                                   CellCentre(hole, hole.Windmills[i].At, 0.0f), hole.Windmills[i].Yaw));
    for (size_t i = 0; i < hole.Movers.size(); ++i) {
        const MoverPlacement& mover = hole.Movers[i];
        // A mover bridges a gap: it rides at the level of the highest block beside its start.
        float level = GROUND;
        // The grid test must come before TileAt, which indexes without checking, since a mover at
        // the edge has neighbours outside. Blocks at levels '0' and '2' beside it put the slab at
        // 2.0; with no block around, or only a pond at 0.7, it stays at GROUND.
        for (const auto& [dx, dz] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}})
            if (hole.InGrid(mover.At.X + dx, mover.At.Z + dz) && hole.TileAt(mover.At.X + dx, mover.At.Z + dz) != '.')
                level = std::max(level, CellGround(hole, mover.At.X + dx, mover.At.Z + dz));
        json slab = Instance("Mover" + std::to_string(i), "props/Slab",
                             {static_cast<float>(mover.At.X) + 0.5f, level, static_cast<float>(mover.At.Z) + 0.5f}, 0.0f);
        // The slab joins the island when the hole starts, so that the ball finds its rock surface there.
        slab["components"] = json::array(
            {{{"type", "KeyframeMover"},
              {"fields", {{"Keys", json::array({Vec(0, 0, 0), Vec(mover.Offset)})}, {"LegDuration", mover.LegSeconds}}}},
             {{"type", "MovingBlock"}, {"fields", {{"TerrainParent", {{"path", "Terrain"}, {"component", "Terrain"}}}}}}});
        objects.push_back(slab);
    }
    if (hole.Wind) {
        json wind = {{"name", "Wind"},
                     {"template", "props/Wind"},
                     {"position", Vec(0, 0, 0)},
                     {"rotation", Vec(0.0f, hole.Wind->Yaw, 0.0f)},
                     {"components", json::array({{{"type", "WindObject"}, {"fields", {{"Strength", hole.Wind->Strength}}}}})}};
        objects.push_back(wind);
    }
    if (hole.Rain) objects.push_back(Instance("Rain", "props/Rain", {0, 0, 0}, 0.0f));

    // Out of bounds: four walls a little outside the island and a base under it, so that a ball leaving
    // the blocks by any side or falling through a gap meets an out-of-bounds collider.
    const float w = static_cast<float>(hole.Width());
    const float d = static_cast<float>(hole.Depth());
    const float m = WALL_MARGIN;
    const float wallHeight = 12.0f;
    // VerifyHoleScene looks for this same number and expects exactly four triggers on it, so
    // another top-level object on this layer would upset its count.
    const int oob = 9;
    // The base is centred half its depth below zero, so its top lies at y = 0, under ground that
    // starts at 1.0. On a 10 by 20 hole it measures 13 by 23 and reaches 1.5 past the blocks on
    // each side.
    objects.push_back(Box("OutOfBoundsBase", oob, {w * 0.5f, -BASE_DEPTH * 0.5f, d * 0.5f},
                          {w + 2 * m, BASE_DEPTH, d + 2 * m}, false));
    // The wall's centre at 6 - 0.5 = 5.5 makes it span y from -0.5 to 11.5, so its foot is level
    // with the underside of the base and leaves no slit between them. Each wall runs the full
    // length of the base's side, so neighbouring walls meet at the corners.
    objects.push_back(Box("OutOfBoundsWest", oob, {-m, wallHeight * 0.5f - BASE_DEPTH, d * 0.5f},
                          {0.2f, wallHeight, d + 2 * m}, true));
    objects.push_back(Box("OutOfBoundsEast", oob, {w + m, wallHeight * 0.5f - BASE_DEPTH, d * 0.5f},
                          {0.2f, wallHeight, d + 2 * m}, true));
    objects.push_back(Box("OutOfBoundsSouth", oob, {w * 0.5f, wallHeight * 0.5f - BASE_DEPTH, -m},
                          {w + 2 * m, wallHeight, 0.2f}, true));
    objects.push_back(Box("OutOfBoundsNorth", oob, {w * 0.5f, wallHeight * 0.5f - BASE_DEPTH, d + m},
                          {w + 2 * m, wallHeight, 0.2f}, true));
    return json{{"objects", objects}};
}

// Needs the same hole and table that the scene was made from. The ground is checked first by a
// full trial build, then the colliders; the first failure throws, and only the builder's first
// error is passed on.
void VerifyHoleScene(const HoleLayout& hole, const TileTable& tiles, const json& scene) {
    const std::string name = "hole " + hole.Scene;
    TerrainBuilder builder(MakeBuildInput(MakeBlockRecords(hole, tiles), tiles.Tiles));
    builder.RunAll();
    const TerrainBuildResult& result = builder.Result();
    if (!result.Errors.empty())
        throw LayoutError(hole.Source, hole.Line, name + ": the island does not build: " + result.Errors.front());
    // A build can finish without errors and still yield nothing, so both the hit meshes and the
    // render meshes must be present.
    if (result.Count(TerrainMeshKind::Hits) == 0 || result.Count(TerrainMeshKind::Render) == 0)
        throw LayoutError(hole.Source, hole.Line, name + ": the island builds no ground to play on");

    // Every block must lie inside the walls and above the base, read back from the scene itself.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, baseTop = -1e9f;
    // The extents start inverted so that the first solid box replaces them. They are taken from
    // the base, while triggers are only counted.
    int walls = 0;
    bool hasBase = false;
    for (const json& object : scene["objects"]) {
        // Objects without a layer read as 0 and are passed over, so the component and Size lookups
        // below run only on objects made by Box.
        if (object.value("layer", 0) != 9) continue;
        const auto& box = object["components"][0]["fields"];
        const float cx = object["position"][0], cy = object["position"][1], cz = object["position"][2];
        const float sx = box["Size"][0], sy = box["Size"][1], sz = box["Size"][2];
        if (!box["IsTrigger"].get<bool>()) {
            hasBase = true;
            baseTop = cy + sy * 0.5f;
            minX = std::min(minX, cx - sx * 0.5f);
            maxX = std::max(maxX, cx + sx * 0.5f);
            minZ = std::min(minZ, cz - sz * 0.5f);
            maxZ = std::max(maxZ, cz + sz * 0.5f);
        } else {
            ++walls;
        }
    }
    // The comparisons are strict, so the base must reach past the blocks and not merely end flush
    // with them: a 10-wide hole passes with -1.5 and 11.5 but would fail with 0 and 10. A base top
    // of exactly 0 is accepted, and that is the height MakeHoleScene gives it.
    const bool closed = hasBase && walls == 4 && baseTop <= 0.0f && minX < 0.0f && minZ < 0.0f &&
                        maxX > static_cast<float>(hole.Width()) && maxZ > static_cast<float>(hole.Depth());
    if (!closed) throw LayoutError(hole.Source, hole.Line, name + ": the out-of-bounds colliders do not close the island");
}

}  // namespace qv::coursebuilder
