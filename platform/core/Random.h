#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

// The engine's global random generator (xoshiro128**, seeded through splitmix64). The same seed gives
// the same draws: the sequence is integer arithmetic, and its conversions to float are exact.
class Random {
public:
    static void InitState(int seed);
    // In [0, 1], both ends included.
    static float Value();
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max): max is exclusive; min when max <= min.
    static int Range(int min, int max);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
};

}  // namespace qv
