/*
 * Lists the high, medium and low variants of one scene object for a field visitor.
 */
#include "gameflow/QualityItem.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

void QualityItem::VisitFields(FieldVisitor& v) {
    v.Field("HighQualityPrefab", HighQualityPrefab);
    v.Field("MediumQualityPrefab", MediumQualityPrefab);
    v.Field("LowQualityPrefab", LowQualityPrefab);
}

}  // namespace qv
