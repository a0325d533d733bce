#pragma once

#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace qv {

class Transform;

// Float, vector, angle, curve and rounding helpers shared by the ball, the cameras and the terrain.
// Stateless. "XZ" is the ground plane: x and z of a Vector3, y ignored. Epsilon is the engine's
// (the smallest positive float), angles are degrees.
//
// An empty range (its two ends equal) never divides 0 by 0 here: it counts as already traversed, so
// every fraction taken on it is 1 and every mapping from it gives the far end of its target.
class MathHelper {
public:
    static constexpr float PI_OVER_2 = 1.5707964f;
    static constexpr float TWO_PI = 6.2831855f;
    // Degrees per radian as the game has always rounded it (one unit in the last place above Mathf::Rad2Deg).
    static constexpr float RAD_TO_DEG = 57.29578f;

    static float Square(float value) { return value * value; }

    // Position of value between from and to, clamped to [0, 1], for either order of the ends. On an
    // empty range a value below it gives 1, above it 0, and on it 1 (the range counts as traversed).
    static float InverseLerp(float from, float to, float value);
    static float InverseLerpUnclamped(float from, float to, float value);

    // Smoothstep-eased blend; t <= 0 gives from and t >= 1 gives to exactly.
    static float SmoothLerp(float from, float to, float t);
    static Vector2 SmoothLerp(Vector2 from, Vector2 to, float t);
    static Vector3 SmoothLerp(Vector3 from, Vector3 to, float t);

    // (val - min) / (max - min), not clamped.
    static float GetFraction(float val, float min, float max);
    static float MapValueOntoRange(float srcVal, float srcMin, float srcMax, float destMin, float destMax);
    static float MapValueOntoRangeSmooth(float srcVal, float srcMin, float srcMax, float destMin, float destMax);
    static float MapValueOntoRangeUnclamped(float srcVal, float srcMin, float srcMax, float destMin,
                                            float destMax);

    // Mirror reflection about the normal; the normal's length does not matter. The ball's bounces.
    static Vector3 Vector3Deflect(Vector3 velocity, Vector3 normal);
    // Zero for vectors of length <= 1e-5 (the engine's normalisation).
    static Vector3 SetVectorLength(Vector3 vector, float size);
    // self.x = from.x, self.z = from.z; self.y stays.
    static void TakeXZ(Vector3& self, Vector3 from);

    static float Distance(Vector2 a, Vector2 b);
    static float SquareDistance(Vector2 a, Vector2 b);
    static bool FloatInRange(float value, float min, float max) { return min <= value && value <= max; }
    // Equal within the engine's epsilon.
    static bool FloatEquals(float value1, float value2);
    static bool FloatEquals(float value1, float value2, float delta);

    // Shortest signed turn (degrees, in (-180, 180]) from yawAngle to the yaw pointing at targetPos.
    static float AngleFromSourceToTargetPos(const Transform& sourceTransform, float yawAngle, Vector3 targetPos);
    // Shortest signed turn from the yaw of targetDir to the yaw of targetPos - testPos.
    static float AngleFromPointToTargetPos(Vector3 testPos, Vector3 targetPos, Vector3 targetDir);
    // Turns the transform about its own up axis towards targetPos by at most rotateSpeed degrees per
    // second of scaled frame time; returns the whole (unclamped) angle still to go.
    static float RotateTowardsPosition(Transform& transform, Vector3 targetPos, float rotateSpeed);
    // Angle at middlePt between ptA and ptB, in degrees; 0 when either point is at middlePt.
    static float AngleDegreesBetweenVectors(Vector3 middlePt, Vector3 ptA, Vector3 ptB);
    // Bearing of (xDir, yDir) from the y axis, in degrees: yDir == 0 gives 90 for xDir > 0, else -90.
    static float GetAngle(float xDir, float yDir);
    // Angle of position2 - position1 from +x, in [0, 360).
    static float AngleBetweenPoints(Vector2 position1, Vector2 position2);
    // Whole turns added or removed until mod - 360 <= angle < mod.
    static float ModulateAngle(float angle, float mod);

    // Whether p1 and p2 lie on the same side of the line AB.
    static bool SameSide(Vector3 p1, Vector3 p2, Vector3 A, Vector3 B);
    // XZ test; an edge on the far side of A is excluded.
    static bool IsPointInTriangle2D(Vector3 P, Vector3 A, Vector3 B, Vector3 C);
    // In 3D, within 0.01 of the triangle's plane (measured against the unnormalised cross product).
    static bool PointInTriangle(Vector3 A, Vector3 B, Vector3 C, Vector3 P);

    static float Abs(float value);
    static int Abs(int value);
    static Vector2 Abs(Vector2 value);
    // Zero counts as positive.
    static float Sign(float val) { return val >= 0.0f ? 1.0f : -1.0f; }
    static float MinSigned(float valSign, float val2);
    static float MaxSigned(float valSign, float val2);
    static bool SignsMatch(float val1, float val2);

    // The true floor and ceiling, whole numbers included (saturated to int; NaN gives 0).
    static int FloorToInt(float x);
    static int CeilToInt(float x);
    // Halves away from zero.
    static int RoundToInt(float value);
    static float Round(float value);
    static float RoundAwayFromZero(float value);
    static float RoundAwayFromNumber(float value, float number);

    static float Lerp(float from, float to, float value);
    static float LerpUnclamped(float from, float to, float value);
    static float SmoothStep(float from, float to, float value);
    // The eased fraction itself, not mapped back onto [from, to].
    static float SmoothStepUnclamped(float from, float to, float value);
    // Maps value from [from2, to2] (clamped, either order) onto [from, to].
    static float SuperLerp(float from, float to, float from2, float to2, float value);
    static float SuperLerpUnclamped(float from, float to, float from2, float to2, float value);

    // value < 0 gives the first, value > 1 the second, else the per-component blend.
    static Color ColorLerp(Color c1, Color c2, float value);
    static Vector2 Vector2Lerp(Vector2 v1, Vector2 v2, float value);
    static Vector3 Vector3Lerp(Vector3 v1, Vector3 v2, float value);
    static Vector4 Vector4Lerp(Vector4 v1, Vector4 v2, float value);
    static Color MoveTowards(Color source, Color target, float maxDelta);

    static float CrossXZ(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }
    // (y, -x): a quarter turn clockwise.
    static Vector2 Perpendicular(Vector2 self) { return {self.y, -self.x}; }

    // Twice the signed XZ area of the triangle.
    static float Area(const Vector3& a, const Vector3& b, const Vector3& c);
    static bool Collinear(const Vector3& a, const Vector3& b, const Vector3& c);
    static bool Collinear(const Vector3& a, const Vector3& b, const Vector3& c, float tolerance);

    static float Barycentric(float value1, float value2, float value3, float amount1, float amount2);
    static float CatmullRom(float previous, float start, float end, float next, float amount);
    static Vector3 CatmullRom(Vector3 previous, Vector3 start, Vector3 end, Vector3 next, float percentComplete);
    static float Hermite(float value1, float tangent1, float value2, float tangent2, float amount);

    // Grid points of the segment (Bresenham), one per step of the longer axis, from its low end up.
    static std::vector<Vector2Int> GetPointsOnLine(int x0, int y0, int x1, int y1);

    // Gaussian blur of a width x height grid (index x + y * width) by three box blurs. source is used as
    // scratch space and ends up holding an intermediate pass; dest is sized to the grid. A source of the
    // wrong size leaves both as they are.
    static void GuassianBlur(std::vector<float>& source, std::vector<float>& dest, int width, int height,
                             int radius);

    template <typename T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
};

}  // namespace qv
