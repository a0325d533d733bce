#pragma once

#include <string>

namespace qv {

class CourseData;

// The analytics layer: per-hole counters and reporting hooks. Nothing reads the counters and the
// hooks do nothing; they are where an analytics service would attach.
class GA {
public:
    static inline int NumTimesInWater = 0;
    static inline int NumTimesOnOOB = 0;
    static inline int NumTimesOnBase = 0;
    static inline int NumRiskyShots = 0;
    static inline int NumMaxShots = 0;
    static inline int NumPutts = 0;
    static inline int NumTreeClips = 0;
    static inline int NumSand = 0;
    static inline int NumRough = 0;
    static inline int NumFailedRisky = 0;

    // The ten counters back to 0; whether the last stroke was risky is kept.
    static void Reset();
    static void DoShot(float strength, bool isRisky, bool isPutt);
    static void LandOnSurface(int tileType);
    static void OOB(bool water, bool terrain);
    static void ClippedTree();
    static bool LastShotRisky() { return _lastShotRisky; }

    static void StartMultiplayer(const CourseData* course);
    static void FinishMultiplayer();
    static void FinishHole(bool beatScore, bool firstTime, int starsGained);
    static void FinishChampionship(bool beatScore, bool firstTime, int totalPar, int starsGained);
    static void FinishTimedMode(bool beatScore, bool firstTime, int starsGained);
    static void CountStars(int totalStars);
    static void StartHole();
    static void RetryHole();
    static void OnSecretItemFound(const std::string& secret);
    static void OnSecretUnlocked(const std::string& secret);
    static void RateHole(int rating);

    // Counters and the risky flag back to the start-up state (tests).
    static void ResetAll();

private:
    static inline bool _lastShotRisky = false;
};

}  // namespace qv
