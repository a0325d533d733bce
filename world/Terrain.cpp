#include "world/Terrain.h"

#include "platform/data/FieldVisitor.h"
#include "world/TerrainConfig.h"

namespace qv {

void Terrain::VisitFields(FieldVisitor& v) { v.Field("TerrainConfig", TerrainConfig); }

IntPoint Terrain::GetDirFromSide(int sideIdx) {
    switch (sideIdx) {
        case 0: return IntPoint(0, -1);
        case 1: return IntPoint(1, 0);
        case 2: return IntPoint(0, 1);
        default: return IntPoint(-1, 0);
    }
}

}  // namespace qv
