/*
 * Rates a hole's best score against par, and lists the designers' values and the player's progress
 * for a field visitor.
 */
#include "gameflow/HoleData.h"

#include "gameflow/AssetField.h"

namespace qv {

int HoleData::GetNumStars() const {
    // A best score of 0 means never completed, so it must leave here or it would count as under
    // par. With par 3, a best of 2 gives 3 stars, 3 gives 2, 4 or 5 gives 1 and 6 gives 0.
    if (BestScore < 1 || !GivesStars) return 0;
    if (BestScore < Par) return 3;
    if (BestScore == Par) return 2;
    if (BestScore <= Par + 2) return 1;
    return 0;
}

void HoleData::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Par", Par);
    v.Field("Scene", Scene);
    v.Field("IsSecret", IsSecret);
    v.Field("GivesStars", GivesStars);
    v.Field("Exists", Exists);
    v.Field("IsVisibleWhenHidden", IsVisibleWhenHidden);
    v.Field("InacurracyScalar", InacurracyScalar);
    v.Field("PitchScalar", PitchScalar);
    v.Field("BestScore", BestScore);
    v.Field("ScoreThisRound", ScoreThisRound);
    v.Field("SecretFound", SecretFound);
    VisitAsset(v, "BackgroundAudio", BackgroundAudio);
    v.Field("OverrideLighting", OverrideLighting);
    v.Record("Lighting", Lighting);
}

}  // namespace qv
