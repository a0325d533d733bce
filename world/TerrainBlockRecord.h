#pragma once

#include <string>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "world/TerrainTile.h"

namespace qv {

// One block of a hole file: its cell, its tile, its sixteen surface heights (vertex 4r + c, row r along
// z) and, for one half of a diagonally split cell, the corner whose triangle it keeps. A split cell is
// two records of the same cell whose corners are opposite (u and u + 2).
struct TerrainBlockRecord {
    int X = 0;
    int Z = 0;
    int Tile = 0;
    std::vector<float> Heights;
    // -1: a whole cell; 0 to 3: the upper corner of this half.
    int Split = -1;
    int HeightLayer = 0;

    void VisitFields(FieldVisitor& v);
};

// Checks a hole file's blocks against its tile table. Every fault is logged with the source and the
// record's place, and mended: a record whose tile is outside the table or whose cell is taken is
// dropped, missing or non-finite heights become 1, a split corner outside 0 to 3 or a half without its
// opposite partner makes a whole cell. A tile used without a surface is reported (the build gives it
// the default friction and bounce). Returns the records kept, a split pair's halves next to each other.
std::vector<TerrainBlockRecord> ValidateBlockRecords(const std::vector<TerrainBlockRecord>& records,
                                                     const std::vector<TerrainTile>& tiles, const std::string& source,
                                                     std::vector<std::string>* problems = nullptr);

}  // namespace qv
