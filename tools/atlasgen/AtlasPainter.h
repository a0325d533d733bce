#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// Paints the terrain's texture atlas: a square of 8 x 8 cells, one per ground look, in flat bright
// colours with a little grain. Cells are numbered left to right, top row first, as the tile table
// names them. Each cell's pattern repeats over the part a block shows (the cell less two pixels on
// every side), so neighbouring blocks join without a seam.
class AtlasPainter {
public:
    static constexpr int CELLS_PER_ROW = 8;

    enum ECell {
        EdgeCell = 0,
        GrassCell = 1,
        CutGrassCell = 2,
        LongGrassCell = 3,
        RockCell = 4,
        DirtCell = 5,
        SandCell = 6,
        WaterCell = 7,
        OutOfBoundsCell = 8,
    };

    // RGBA rows from the top, size x size pixels; size is a multiple of CELLS_PER_ROW.
    static std::vector<uint8_t> Paint(int size);
};

}  // namespace qv
