/*
 * Describes a sound set to a field visitor as weighted records, each naming its sound by asset
 * path.
 */
#include "gameflow/BackgroundAudioData.h"

#include "gameflow/AssetField.h"

namespace qv {

void BackgroundAudioData::AudioDataEntry::VisitFields(FieldVisitor& v) {
    VisitAsset(v, "Audio", Audio);
    v.Field("Weighting", Weighting);
}

void BackgroundAudioData::VisitFields(FieldVisitor& v) { v.Record("Entries", Entries); }

}  // namespace qv
