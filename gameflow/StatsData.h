#pragma once

namespace qv {

// Lifetime play statistics, saved in the "stats" record.
struct StatsData {
    int NumInWater = 0;
    int NumInSand = 0;
    int NumInRough = 0;
    int NumOOB = 0;
    int NumBase = 0;
    int NumShots = 0;
    int NumPowerShots = 0;
    int NumPutts = 0;
    int NumPerfectShots = 0;
    int HolesWon = 0;
    int HoleAttempts = 0;
    int TotalScoreDiff = 0;
    int NumChampAttempts = 0;
    int NumChampPars = 0;
    int NumTimedAttempts = 0;
    int NumTimedWins = 0;
    // Seconds. Double, because a float stops growing by a frame's time after a few days of play.
    double TimePlayed = 0.0;
};

}  // namespace qv
