#pragma once

#include <memory>
#include <string>

#include "gameflow/BackgroundAudioData.h"
#include "gameflow/LightingData.h"
#include "platform/data/DataAsset.h"

namespace qv {

// One hole of a course: the designers' values and, at run time, the player's progress on it, which
// the saved course record copies in and out.
class HoleData : public DataAsset {
public:
    std::string Name;
    int Par = 3;
    std::string Scene;
    // Opened by a secret hunt; left out of par totals and of the championship.
    bool IsSecret = false;
    bool GivesStars = true;
    // False marks a placeholder that is neither playable nor counted.
    bool Exists = true;
    bool IsVisibleWhenHidden = true;
    float InacurracyScalar = 1.0f;
    float PitchScalar = 1.0f;
    int BestScore = 0;  // 0: never completed
    int ScoreThisRound = 0;
    bool SecretFound = false;
    std::shared_ptr<BackgroundAudioData> BackgroundAudio;
    bool OverrideLighting = false;
    LightingData Lighting;

    // 3 under par, 2 on par, 1 up to two over, else 0; 0 without a best score or when it gives none.
    int GetNumStars() const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
