/*
 * Reads the block's terrain reference from data and, in Start, parents the block to that terrain
 * if one is set.
 */
#include "world/MovingBlock.h"

#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "world/Terrain.h"

namespace qv {

void MovingBlock::VisitFields(FieldVisitor& v) { v.Field("TerrainParent", TerrainParent); }

void MovingBlock::Start() {
    if (!TerrainParent) return;
    GetTransform()->SetParent(TerrainParent->GetTransform(), true);
}

}  // namespace qv
