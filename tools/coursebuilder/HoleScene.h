#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/coursebuilder/HoleLayout.h"
#include "world/TerrainBlockRecord.h"
#include "world/TerrainBuild.h"

namespace qv::coursebuilder {

// The terrain's tile table as the builder needs it: the index of each layout letter's tile kind (the
// first entry of that kind) and the tiles as the island build reads them.
struct TileTable {
    std::array<int, 128> ByLetter{};
    std::vector<BuildTile> Tiles;

    int IndexOf(char letter) const { return ByLetter[static_cast<unsigned char>(letter) & 127]; }
};
// From the "TerrainConfig" component of a template file's text; throws std::runtime_error naming the
// source when a letter's kind has no entry.
TileTable ReadTileTable(const std::string& text, const std::string& source);

// Heights of the layout: level marks step up by LEVEL_STEP from the ground of a flat island.
constexpr float GROUND = 1.0f;
constexpr float LEVEL_STEP = 0.5f;
// How far a pond's surface lies below the bank it is cut into.
constexpr float WATER_DROP = 0.3f;
// The out-of-bounds walls stand this far outside the outermost blocks, and the base this far below.
constexpr float WALL_MARGIN = 1.5f;
constexpr float BASE_DEPTH = 0.5f;

// The sixteen surface heights of a cell (vertex 4r + c, row r along z).
std::array<float, 16> CellHeights(const HoleLayout& hole, int x, int z);
// The ground height at the centre of a cell.
float CellGround(const HoleLayout& hole, int x, int z);

// One block record per tile of the layout.
std::vector<TerrainBlockRecord> MakeBlockRecords(const HoleLayout& hole, const TileTable& tiles);

// The hole's scene file: the game flow, clock, sun and camera, the opening camera path, the terrain with
// its blocks, the ball on the tee, the cup with its flag, props, windmills, movers, weather and the
// out-of-bounds walls, base and areas.
nlohmann::json MakeHoleScene(const HoleLayout& hole, const TileTable& tiles);

// Checks that the scene's island builds without errors and that the out-of-bounds walls and base close
// every block in. Throws LayoutError at the hole's line.
void VerifyHoleScene(const HoleLayout& hole, const TileTable& tiles, const nlohmann::json& scene);

}  // namespace qv::coursebuilder
