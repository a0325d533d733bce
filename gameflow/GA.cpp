/*
 * Keeps static counters of shots, hazards and tree clips, and remembers whether the last shot was
 * risky so that a bad result can be charged to it. DoShot sets that flag and LandOnSurface and OOB
 * read it, so a shot has to be reported before its landing.
 */
#include "gameflow/GA.h"

#include "gameflow/GameData.h"

namespace qv {

void GA::Reset() {
    NumTimesInWater = 0;
    NumTimesOnOOB = 0;
    NumTimesOnBase = 0;
    NumRiskyShots = 0;
    NumMaxShots = 0;
    NumPutts = 0;
    NumTreeClips = 0;
    NumSand = 0;
    NumRough = 0;
    NumFailedRisky = 0;
}

void GA::ResetAll() {
    Reset();
    _lastShotRisky = false;
}

void GA::DoShot(float strength, bool isRisky, bool isPutt) {
    if (isRisky) {
        ++NumRiskyShots;
        _lastShotRisky = true;
        // A risky shot is counted neither as a full-strength shot nor as a putt, whatever the
        // other arguments say.
        return;
    }
    _lastShotRisky = false;
    if (strength >= 1.0f) ++NumMaxShots;
    if (isPutt) ++NumPutts;
}

void GA::LandOnSurface(int tileType) {
    if (tileType == GameData::TILE_LONG_GRASS)
        ++NumRough;
    else if (tileType == GameData::TILE_SAND)
        ++NumSand;
    else
        return;
    if (_lastShotRisky) ++NumFailedRisky;
}

void GA::OOB(bool water, bool terrain) {
    if (water)
        ++NumTimesInWater;
    else if (terrain)
        ++NumTimesOnOOB;
    else
        ++NumTimesOnBase;
    if (_lastShotRisky) ++NumFailedRisky;
}

void GA::ClippedTree() { ++NumTreeClips; }

void GA::StartMultiplayer(const CourseData*) {}
void GA::FinishMultiplayer() {}
void GA::FinishHole(bool, bool, int) {}
void GA::FinishChampionship(bool, bool, int, int) {}
void GA::FinishTimedMode(bool, bool, int) {}
void GA::CountStars(int) {}
void GA::StartHole() {}
void GA::RetryHole() {}
void GA::OnSecretItemFound(const std::string&) {}
void GA::OnSecretUnlocked(const std::string&) {}
void GA::RateHole(int) {}

}  // namespace qv
