/*
 * Filters a list of block records in two passes and names a record's fields for a visitor. The
 * first pass copies each record, mends it in a fixed order and appends it to the result, while a
 * map remembers which result positions a cell holds. The second pass has to wait until all records
 * are placed, since only then is a half known to be alone.
 */
#include "world/TerrainBlockRecord.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "world/SurfaceData.h"

namespace qv {

void TerrainBlockRecord::VisitFields(FieldVisitor& v) {
    v.Field("X", X);
    v.Field("Z", Z);
    v.Field("Tile", Tile);
    v.Field("Heights", Heights);
    v.Field("Split", Split);
    v.Field("HeightLayer", HeightLayer);
}

std::vector<TerrainBlockRecord> ValidateBlockRecords(const std::vector<TerrainBlockRecord>& records,
                                                     const std::vector<TerrainTile>& tiles, const std::string& source,
                                                     std::vector<std::string>* problems) {
    // The index is the place in the input list, not in the result, so it still fits after earlier
    // drops. With a null problems list the log is the only output.
    const auto report = [&](size_t i, const std::string& what) {
        const std::string line = source + ": Blocks[" + std::to_string(i) + "]: " + what;
        Log::Warning(line);
        if (problems != nullptr) problems->push_back(line);
    };
    std::vector<TerrainBlockRecord> kept;
    std::map<std::pair<int, int>, std::vector<size_t>> byCell;
    std::set<int> reportedTiles;
    for (size_t i = 0; i < records.size(); ++i) {
        TerrainBlockRecord record = records[i];
        if (record.Tile < 0 || record.Tile >= static_cast<int>(tiles.size())) {
            report(i, "tile " + std::to_string(record.Tile) + " is outside the tile table of " +
                          std::to_string(tiles.size()) + " entries; the block is dropped");
            continue;
        }
        if (record.Heights.size() != 16) {
            report(i, "has " + std::to_string(record.Heights.size()) + " heights instead of 16; it is made flat at 1");
            record.Heights.assign(16, 1.0f);
        }
        for (size_t h = 0; h < record.Heights.size(); ++h) {
            if (std::isfinite(record.Heights[h])) continue;
            report(i, "height " + std::to_string(h) + " is not a number; it becomes 1");
            record.Heights[h] = 1.0f;
        }
        // This comes before the pair test below, which relies on Split being -1 to 3. A corner of
        // 5 becomes a whole cell here, and a later record of that cell is then dropped.
        if (record.Split < -1 || record.Split > 3) {
            report(i, "split corner " + std::to_string(record.Split) + " is not 0 to 3; the cell is whole");
            record.Split = -1;
        }
        const auto cell = std::make_pair(record.X, record.Z);
        std::vector<size_t>& taken = byCell[cell];
        if (!taken.empty()) {
            // The reference points into kept, so it must not be used after the push_back below.
            // Corners 3 and 1 pair because (3 + 2) % 4 is 1; corners 0 and 1 do not.
            const TerrainBlockRecord& first = kept[taken[0]];
            const bool pairs = taken.size() == 1 && first.Split >= 0 && record.Split >= 0 &&
                               (first.Split + 2) % 4 == record.Split;
            if (!pairs) {
                report(i, "cell (" + std::to_string(record.X) + ", " + std::to_string(record.Z) +
                              ") already has a block and the two are not the halves of one split; it is dropped");
                continue;
            }
        }
        const TerrainTile& tile = tiles[static_cast<size_t>(record.Tile)];
        // insert().second is true only for a tile's first report, so a tile used by many blocks is
        // named once.
        if (tile.SurfaceData == nullptr && reportedTiles.insert(record.Tile).second)
            report(i, "tile " + std::to_string(record.Tile) + " has no surface data");
        taken.push_back(kept.size());
        kept.push_back(std::move(record));
    }
    // A half whose partner never came is a whole cell.
    for (auto& [cell, indices] : byCell) {
        if (indices.size() == 1 && kept[indices[0]].Split >= 0) {
            const std::string line = source + ": cell (" + std::to_string(cell.first) + ", " +
                                     std::to_string(cell.second) + ") has one split half only; it is made whole";
            Log::Warning(line);
            if (problems != nullptr) problems->push_back(line);
            kept[indices[0]].Split = -1;
        }
    }
    return kept;
}

}  // namespace qv
