/*
 * Lists the course and hole of a map terrain for a field visitor.
 */
#include "gameflow/SceneSelection.h"

#include "gameflow/AssetField.h"

namespace qv {

void SceneSelection::VisitFields(FieldVisitor& v) {
    VisitAsset(v, "Course", Course);
    VisitAsset(v, "Hole", Hole);
}

}  // namespace qv
