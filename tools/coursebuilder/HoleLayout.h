#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::coursebuilder {

// A layout fault, already worded "file:line: what".
class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& source, int line, const std::string& what)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + what) {}
};

struct Cell {
    int X = 0;
    int Z = 0;
    int Line = 0;
};

// A tree, rock or bush standing on a cell; Scale 1 is the prop's usual size.
struct PropPlacement {
    std::string Kind;
    Cell At;
    float Scale = 1.0f;
    float Yaw = 0.0f;
};

struct WindmillPlacement {
    Cell At;
    float Yaw = 0.0f;
};

// A slab that rides back and forth from its cell by Offset (world units) in LegSeconds each way.
struct MoverPlacement {
    Cell At;
    std::array<float, 3> Offset{0, 0, 0};
    float LegSeconds = 2.0f;
};

struct WindSetting {
    float Yaw = 0.0f;
    float Strength = 4.0f;
    int Line = 0;
};

// An out-of-bounds area over cells [X0, X1] x [Z0, Z1].
struct OutOfBoundsArea {
    int X0 = 0, Z0 = 0, X1 = 0, Z1 = 0;
    int Line = 0;
};

struct CameraPoint {
    std::array<float, 3> Position{0, 0, 0};
    int Line = 0;
};

// One hole as the designers write it. Tile rows are held with row 0 at z = 0 (the near end, where
// the layout text ends); the text lists the far end first so that it reads as seen from the tee.
struct HoleLayout {
    std::string Source;
    std::string Scene;
    int Line = 0;
    int Par = 0;
    int ParLine = 0;
    std::vector<std::string> Tiles;
    std::vector<int> TileLines;
    std::vector<std::string> Heights;
    std::vector<int> HeightLines;
    std::optional<Cell> Tee;
    std::optional<Cell> Cup;
    std::vector<PropPlacement> Props;
    std::vector<WindmillPlacement> Windmills;
    std::vector<MoverPlacement> Movers;
    std::optional<WindSetting> Wind;
    bool Rain = false;
    std::vector<OutOfBoundsArea> OutOfBounds;
    std::vector<CameraPoint> CameraPath;
    // The look of the course, set once at the top of its file: the sky behind the island and the sun.
    std::string Sky = "#8CCBF0FF";
    std::string SunColor = "#FFF4DCFF";
    float SunIntensity = 1.0f;

    int Width() const { return Tiles.empty() ? 0 : static_cast<int>(Tiles.front().size()); }
    int Depth() const { return static_cast<int>(Tiles.size()); }
    bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < Width() && z < Depth(); }
    // '.' where the cell holds no block.
    char TileAt(int x, int z) const { return Tiles[static_cast<size_t>(z)][static_cast<size_t>(x)]; }
    char HeightAt(int x, int z) const;
    int TileLine(int z) const { return TileLines[static_cast<size_t>(z)]; }
};

// Every hole of one course file. The text is a list of holes, each opened by "hole <Scene>"; see
// layouts/README.txt for the lines. Throws LayoutError on the first fault.
std::vector<HoleLayout> ParseCourseFile(const std::string& text, const std::string& source);

// The checks that need the whole hole: one tee and one cup, the cup on the green, the tee on playable
// ground, everything placed on a block, grids of one size, ramps between two levels. Throws LayoutError.
void ValidateHole(const HoleLayout& hole);

}  // namespace qv::coursebuilder
