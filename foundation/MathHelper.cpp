#include "foundation/MathHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace qv {

namespace {

int ToIntSaturated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Round to nearest, halves to the even neighbour, whatever the FPU's rounding mode.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The three box sizes whose repeated blur approximates a Gaussian of the given sigma.
std::array<int64_t, 3> BoxesForGauss(int sigma) {
    constexpr int64_t n = 3;
    const int64_t sigmaSquared = static_cast<int64_t>(sigma) * sigma;
    const double idealWidth = std::sqrt(static_cast<double>(12 * sigmaSquared / n + 1));
    int64_t d = static_cast<int64_t>(std::floor(idealWidth));
    if (d % 2 != 0) ++d;
    const int64_t small = d - 1;  // odd
    const double idealCount =
        (12.0 * static_cast<double>(sigmaSquared) - static_cast<double>(n * d * (d + 2))) / (-4.0 * static_cast<double>(d));
    const double smallCount = RoundHalfToEven(idealCount);
    std::array<int64_t, 3> sizes{};
    for (int64_t i = 0; i < n; ++i) sizes[i] = static_cast<double>(i) < smallCount ? small : small + 2;
    return sizes;
}

// Box blur of one line of count values spaced stride apart. Outside the line its first and last values
// stand in for the missing ones, so any radius is safe.
void BoxBlurLine(const float* source, float* dest, int count, int stride, int64_t radius) {
    const auto at = [&](int64_t i) { return source[std::clamp<int64_t>(i, 0, count - 1) * stride]; };
    const float scale = 1.0f / static_cast<float>(radius + radius + 1);
    float sum = static_cast<float>(radius + 1) * source[0];
    for (int64_t j = 0; j < radius; ++j) sum += at(j);
    for (int i = 0; i < count; ++i) {
        sum += at(i + radius) - at(i - radius - 1);
        dest[static_cast<int64_t>(i) * stride] = sum * scale;
    }
}

// One box pass from input to output; input is overwritten with the horizontal pass on the way.
void BoxBlur(std::vector<float>& input, std::vector<float>& output, int width, int height, int64_t radius) {
    output = input;
    for (int y = 0; y < height; ++y) {
        const int64_t row = static_cast<int64_t>(y) * width;
        BoxBlurLine(output.data() + row, input.data() + row, width, 1, radius);
    }
    for (int x = 0; x < width; ++x) BoxBlurLine(input.data() + x, output.data() + x, height, width, radius);
}

}  // namespace

float MathHelper::InverseLerp(float from, float to, float value) {
    if (from < to) {
        if (value < from) return 0.0f;
        if (value > to) return 1.0f;
    } else {
        if (value < to) return 1.0f;
        if (value > from) return 0.0f;
    }
    const float range = to - from;
    if (range == 0.0f) return 1.0f;  // value lies on an empty range: 0/0 otherwise
    return (value - from) / range;
}

float MathHelper::InverseLerpUnclamped(float from, float to, float value) {
    const float range = to - from;
    if (range == 0.0f) return 1.0f;
    return (value - from) / range;
}

float MathHelper::SmoothLerp(float from, float to, float t) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    const float s = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * s;
}

Vector2 MathHelper::SmoothLerp(Vector2 from, Vector2 to, float t) {
    return {SmoothLerp(from.x, to.x, t), SmoothLerp(from.y, to.y, t)};
}

Vector3 MathHelper::SmoothLerp(Vector3 from, Vector3 to, float t) {
    return {SmoothLerp(from.x, to.x, t), SmoothLerp(from.y, to.y, t), SmoothLerp(from.z, to.z, t)};
}

float MathHelper::GetFraction(float val, float min, float max) {
    const float range = max - min;
    if (range == 0.0f) return 1.0f;
    return (val - min) / range;
}

float MathHelper::MapValueOntoRange(float srcVal, float srcMin, float srcMax, float destMin, float destMax) {
    const float range = srcMax - srcMin;
    if (range == 0.0f) return destMax;
    const float a = (srcVal - srcMin) / range;
    if (a < 0.0f) return destMin;
    if (a > 1.0f) return destMax;
    return destMin + (destMax - destMin) * a;
}

float MathHelper::MapValueOntoRangeSmooth(float srcVal, float srcMin, float srcMax, float destMin,
                                          float destMax) {
    const float range = srcMax - srcMin;
    if (range == 0.0f) return destMax;
    const float a = (srcVal - srcMin) / range;
    if (a <= 0.0f) return destMin;
    if (a >= 1.0f) return destMax;
    return destMin + (destMax - destMin) * a * a * (3.0f - 2.0f * a);
}

float MathHelper::MapValueOntoRangeUnclamped(float srcVal, float srcMin, float srcMax, float destMin,
                                             float destMax) {
    const float range = srcMax - srcMin;
    const float a = range == 0.0f ? 1.0f : (srcVal - srcMin) / range;
    return a * destMax + (1.0f - a) * destMin;
}

Vector3 MathHelper::Vector3Deflect(Vector3 velocity, Vector3 normal) {
    const Vector3 n = normal.Normalized();
    return velocity - 2.0f * Vector3::Dot(velocity, n) * n;
}

Vector3 MathHelper::SetVectorLength(Vector3 vector, float size) { return vector.Normalized() * size; }

void MathHelper::TakeXZ(Vector3& self, Vector3 from) {
    self.x = from.x;
    self.z = from.z;
}

float MathHelper::Distance(Vector2 a, Vector2 b) { return Mathf::Sqrt(SquareDistance(a, b)); }

float MathHelper::SquareDistance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool MathHelper::FloatEquals(float value1, float value2) { return Mathf::Abs(value1 - value2) <= Mathf::Epsilon; }

bool MathHelper::FloatEquals(float value1, float value2, float delta) {
    return value2 - delta <= value1 && value1 <= value2 + delta;
}

float MathHelper::AngleFromSourceToTargetPos(const Transform& sourceTransform, float yawAngle, Vector3 targetPos) {
    const Vector3 d = targetPos - sourceTransform.Position();
    return Mathf::DeltaAngle(yawAngle, Mathf::Atan2(d.x, d.z) * RAD_TO_DEG);
}

float MathHelper::AngleFromPointToTargetPos(Vector3 testPos, Vector3 targetPos, Vector3 targetDir) {
    const Vector3 d = targetPos - testPos;
    return Mathf::DeltaAngle(Mathf::Atan2(targetDir.x, targetDir.z) * RAD_TO_DEG, Mathf::Atan2(d.x, d.z) * RAD_TO_DEG);
}

float MathHelper::RotateTowardsPosition(Transform& transform, Vector3 targetPos, float rotateSpeed) {
    const Vector3 local = transform.InverseTransformPoint(targetPos);
    const float angle = Mathf::Atan2(local.x, local.z) * RAD_TO_DEG;
    const float maxTurn = Time::DeltaTime() * rotateSpeed;
    transform.Rotate(Vector3(0.0f, Mathf::Clamp(angle, -maxTurn, maxTurn), 0.0f), Space::Self);
    return angle;
}

float MathHelper::AngleDegreesBetweenVectors(Vector3 middlePt, Vector3 ptA, Vector3 ptB) {
    const Vector3 a = ptA - middlePt;
    const Vector3 b = ptB - middlePt;
    const float lengths = a.Magnitude() * b.Magnitude();
    if (lengths == 0.0f) return 0.0f;  // no direction to measure from
    // Rounding can push the cosine of (anti)parallel vectors just past 1, where acos has no value.
    const float cosine = Mathf::Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * RAD_TO_DEG;
}

float MathHelper::GetAngle(float xDir, float yDir) {
    if (yDir == 0.0f) return xDir > 0.0f ? 90.0f : -90.0f;
    float angle = Mathf::Atan(xDir / yDir) * RAD_TO_DEG;
    if (yDir < 0.0f) angle += 180.0f;
    return angle;
}

float MathHelper::AngleBetweenPoints(Vector2 position1, Vector2 position2) {
    const Vector2 difference = position2 - position1;
    float angle = Vector2::Angle(difference, Vector2(1.0f, 0.0f));
    if (difference.y < 0.0f) angle = 360.0f - angle;
    if (angle >= 360.0f) angle -= 360.0f;  // a direction a hair below +x
    return angle;
}

float MathHelper::ModulateAngle(float angle, float mod) {
    if (!std::isfinite(angle) || !std::isfinite(mod)) return angle;  // no number of turns would do
    const float low = mod - 360.0f;
    // Far away, single steps of 360 would take forever or vanish in rounding: jump close first.
    if (Mathf::Abs(angle - mod) > 360.0f * 1024.0f) {
        float offset = std::fmod(angle - low, 360.0f);
        if (offset < 0.0f) offset += 360.0f;
        angle = low + offset;
    }
    while (angle >= mod) angle -= 360.0f;
    while (angle < low) angle += 360.0f;
    return angle;
}

bool MathHelper::SameSide(Vector3 p1, Vector3 p2, Vector3 A, Vector3 B) {
    const Vector3 side = A - B;
    const Vector3 cross1 = Vector3::Cross(side, A - p1);
    const Vector3 cross2 = Vector3::Cross(side, A - p2);
    return Vector3::Dot(cross1, cross2) >= 0.0f;
}

bool MathHelper::IsPointInTriangle2D(Vector3 P, Vector3 A, Vector3 B, Vector3 C) {
    const Vector2 v0(C.x - A.x, C.z - A.z);
    const Vector2 v1(B.x - A.x, B.z - A.z);
    const Vector2 v2(P.x - A.x, P.z - A.z);
    const float dot00 = Vector2::Dot(v0, v0);
    const float dot01 = Vector2::Dot(v0, v1);
    const float dot02 = Vector2::Dot(v0, v2);
    const float dot11 = Vector2::Dot(v1, v1);
    const float dot12 = Vector2::Dot(v1, v2);
    // A degenerate triangle divides by zero; the comparisons below are then false.
    const float inverse = 1.0f / (dot00 * dot11 - dot01 * dot01);
    const float u = (dot11 * dot02 - dot01 * dot12) * inverse;
    const float v = (dot00 * dot12 - dot01 * dot02) * inverse;
    return u >= 0.0f && v >= 0.0f && u + v < 1.0f;
}

bool MathHelper::PointInTriangle(Vector3 A, Vector3 B, Vector3 C, Vector3 P) {
    if (!SameSide(P, A, B, C) || !SameSide(P, B, A, C) || !SameSide(P, C, A, B)) return false;
    return Mathf::Abs(Vector3::Dot(P - A, Vector3::Cross(B - A, C - A))) <= 0.01f;
}

float MathHelper::Abs(float value) { return Mathf::Abs(value); }

int MathHelper::Abs(int value) { return Mathf::Abs(value); }  // saturates at INT_MIN

Vector2 MathHelper::Abs(Vector2 value) { return {Mathf::Abs(value.x), Mathf::Abs(value.y)}; }

float MathHelper::MinSigned(float valSign, float val2) { return Sign(valSign) * Mathf::Min(Mathf::Abs(valSign), val2); }

float MathHelper::MaxSigned(float valSign, float val2) {
    if (Sign(valSign) != Sign(val2)) return valSign;
    return Sign(valSign) * Mathf::Max(Mathf::Abs(valSign), Mathf::Abs(val2));
}

bool MathHelper::SignsMatch(float val1, float val2) {
    return (val1 > 0.0f && val2 > 0.0f) || (val1 < 0.0f && val2 < 0.0f) || (val1 == 0.0f && val2 == 0.0f);
}

int MathHelper::FloorToInt(float x) { return Mathf::FloorToInt(x); }

int MathHelper::CeilToInt(float x) { return Mathf::CeilToInt(x); }

int MathHelper::RoundToInt(float value) { return ToIntSaturated(std::round(static_cast<double>(value))); }

float MathHelper::Round(float value) { return static_cast<float>(std::round(static_cast<double>(value))); }

float MathHelper::RoundAwayFromZero(float value) { return value >= 0.0f ? Mathf::Ceil(value) : Mathf::Floor(value); }

float MathHelper::RoundAwayFromNumber(float value, float number) {
    return value >= number ? Mathf::Ceil(value) : Mathf::Floor(value);
}

float MathHelper::Lerp(float from, float to, float value) {
    if (value < 0.0f) return from;
    if (value > 1.0f) return to;
    return from + (to - from) * value;
}

float MathHelper::LerpUnclamped(float from, float to, float value) { return to * value + (1.0f - value) * from; }

float MathHelper::SmoothStep(float from, float to, float value) {
    if (value <= from) return from;
    if (value >= to) return to;
    const float t = (value - from) / (to - from);
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

float MathHelper::SmoothStepUnclamped(float from, float to, float value) {
    const float t = InverseLerpUnclamped(from, to, value);
    return t * t * (3.0f - 2.0f * t);
}

float MathHelper::SuperLerp(float from, float to, float from2, float to2, float value) {
    value = Mathf::Clamp(value, Mathf::Min(from2, to2), Mathf::Max(from2, to2));
    return SuperLerpUnclamped(from, to, from2, to2, value);
}

float MathHelper::SuperLerpUnclamped(float from, float to, float from2, float to2, float value) {
    const float range = to2 - from2;
    if (range == 0.0f) return to;  // like MapValueOntoRange: an empty source range maps to the far end
    return from + (to - from) * (value - from2) / range;
}

Color MathHelper::ColorLerp(Color c1, Color c2, float value) {
    if (value > 1.0f) return c2;
    if (value < 0.0f) return c1;
    return Color::LerpUnclamped(c1, c2, value);
}

Vector2 MathHelper::Vector2Lerp(Vector2 v1, Vector2 v2, float value) {
    if (value > 1.0f) return v2;
    if (value < 0.0f) return v1;
    return Vector2::LerpUnclamped(v1, v2, value);
}

Vector3 MathHelper::Vector3Lerp(Vector3 v1, Vector3 v2, float value) {
    if (value > 1.0f) return v2;
    if (value < 0.0f) return v1;
    return Vector3::LerpUnclamped(v1, v2, value);
}

Vector4 MathHelper::Vector4Lerp(Vector4 v1, Vector4 v2, float value) {
    if (value > 1.0f) return v2;
    if (value < 0.0f) return v1;
    return Vector4::LerpUnclamped(v1, v2, value);
}

Color MathHelper::MoveTowards(Color source, Color target, float maxDelta) {
    return {Mathf::MoveTowards(source.r, target.r, maxDelta), Mathf::MoveTowards(source.g, target.g, maxDelta),
            Mathf::MoveTowards(source.b, target.b, maxDelta), Mathf::MoveTowards(source.a, target.a, maxDelta)};
}

float MathHelper::Area(const Vector3& a, const Vector3& b, const Vector3& c) {
    return c.x * (a.z - b.z) + a.x * (b.z - c.z) + b.x * (c.z - a.z);
}

bool MathHelper::Collinear(const Vector3& a, const Vector3& b, const Vector3& c) { return Area(a, b, c) == 0.0f; }

bool MathHelper::Collinear(const Vector3& a, const Vector3& b, const Vector3& c, float tolerance) {
    const float area = Area(a, b, c);
    return -tolerance <= area && area <= tolerance;
}

float MathHelper::Barycentric(float value1, float value2, float value3, float amount1, float amount2) {
    return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
}

float MathHelper::CatmullRom(float previous, float start, float end, float next, float amount) {
    // Double precision, so that the cubic's cancellation does not cost float bits.
    const double p = previous, s = start, e = end, n = next, a = amount;
    const double a2 = a * a;
    const double a3 = a2 * a;
    return static_cast<float>(
        0.5 * (2.0 * s + (e - p) * a + (2.0 * p - 5.0 * s + 4.0 * e - n) * a2 + (3.0 * s - p - 3.0 * e + n) * a3));
}

Vector3 MathHelper::CatmullRom(Vector3 previous, Vector3 start, Vector3 end, Vector3 next, float percentComplete) {
    const float t = percentComplete;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return previous * (t2 - t3 / 2.0f - t / 2.0f) + start * (1.5f * t3 - 2.5f * t2 + 1.0f) +
           end * (t / 2.0f + 2.0f * t2 - 1.5f * t3) + next * (t3 / 2.0f - t2 / 2.0f);
}

float MathHelper::Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
    if (amount == 0.0f) return value1;
    if (amount == 1.0f) return value2;
    const double v1 = value1, t1 = tangent1, v2 = value2, t2 = tangent2, s = amount;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return static_cast<float>(v1 + t1 * s + (3.0 * v2 - 3.0 * v1 - 2.0 * t1 - t2) * s2 +
                              (2.0 * v1 - 2.0 * v2 + t1 + t2) * s3);
}

std::vector<Vector2Int> MathHelper::GetPointsOnLine(int x0, int y0, int x1, int y1) {
    const bool steep = std::abs(static_cast<int64_t>(y1) - y0) > std::abs(static_cast<int64_t>(x1) - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = std::abs(static_cast<int64_t>(y1) - y0);
    const int yStep = y0 < y1 ? 1 : -1;
    int64_t error = dx / 2;
    int y = y0;
    std::vector<Vector2Int> points;
    points.reserve(static_cast<size_t>(dx + 1));
    for (int64_t x = x0; x <= x1; ++x) {
        const int xi = static_cast<int>(x);
        points.push_back(steep ? Vector2Int(y, xi) : Vector2Int(xi, y));
        error -= dy;
        if (error < 0) {
            y += yStep;
            error += dx;
        }
    }
    return points;
}

void MathHelper::GuassianBlur(std::vector<float>& source, std::vector<float>& dest, int width, int height,
                              int radius) {
    if (width <= 0 || height <= 0) return;
    if (source.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    dest.resize(source.size());
    const std::array<int64_t, 3> boxes = BoxesForGauss(radius);
    BoxBlur(source, dest, width, height, (boxes[0] - 1) / 2);
    BoxBlur(dest, source, width, height, (boxes[1] - 1) / 2);
    BoxBlur(source, dest, width, height, (boxes[2] - 1) / 2);
}

}  // namespace qv
