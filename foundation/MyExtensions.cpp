/*
 * Measures distances between points and between rectangles, and makes small edits to transforms
 * and colours. The point distances are built on their squared forms, which skip the root and suit
 * comparisons against a squared limit. The rectangle functions take x and y as the low corner and
 * need non-negative width and height.
 */
#include "foundation/MyExtensions.h"

#include "foundation/MathHelper.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace qv {

float MyExtensions::SquareDistance(Vector3 source, Vector3 to) {
    const float dx = source.x - to.x;
    const float dy = source.y - to.y;
    const float dz = source.z - to.z;
    return dx * dx + dy * dy + dz * dz;
}

float MyExtensions::SquareDistance(Vector2 source, Vector2 to) {
    const float dx = source.x - to.x;
    const float dy = source.y - to.y;
    return dx * dx + dy * dy;
}

float MyExtensions::Distance(Vector2 source, Vector2 to) { return Mathf::Sqrt(SquareDistance(source, to)); }

float MyExtensions::SquareDistanceXZ(Vector3 source, Vector3 to) {
    const float dx = source.x - to.x;
    const float dz = source.z - to.z;
    return dx * dx + dz * dz;
}

float MyExtensions::DistanceXZ(Vector3 source, Vector3 to) { return Mathf::Sqrt(SquareDistanceXZ(source, to)); }

float MyExtensions::MagnitudeXZ(Vector3 source) { return Mathf::Sqrt(source.x * source.x + source.z * source.z); }

// The translation is added to the local position as it stands; the transform's own rotation does
// not turn it.
void MyExtensions::TranslateLocal(Transform& transform, Vector3 translation) {
    transform.SetLocalPosition(transform.LocalPosition() + translation);
}

// Two equal infinities give false, since their difference is NaN.
bool MyExtensions::Near(float a, float other) { return Mathf::Abs(a - other) < Mathf::Epsilon; }

bool MyExtensions::Overlaps(const Rect& a, const Rect& other) {
    // Two ranges meet when the start of either lies in the other, and both tests are needed: for
    // 0..10 and 4..6, 0 is outside 4..6 but 4 is inside 0..10.
    const bool xOverlap = MathHelper::FloatInRange(a.x, other.x, other.x + other.width) ||
                          MathHelper::FloatInRange(other.x, a.x, a.x + a.width);
    const bool yOverlap = MathHelper::FloatInRange(a.y, other.y, other.y + other.height) ||
                          MathHelper::FloatInRange(other.y, a.y, a.y + a.height);
    return xOverlap && yOverlap;
}

float MyExtensions::Distance(const Rect& a, const Rect& b) {
    const float aMaxX = a.x + a.width;
    const float aMaxY = a.y + a.height;
    const float bMaxX = b.x + b.width;
    const float bMaxY = b.y + b.height;
    // Strict comparisons, unlike Overlaps: ranges that merely touch count as apart here and reach
    // a gap formula, which yields 0.
    const bool xOverlap = a.x < bMaxX && b.x < aMaxX;
    const bool yOverlap = a.y < bMaxY && b.y < aMaxY;
    if (xOverlap) {
        if (yOverlap) return 0.0f;
        // The upper one is b when both start at the same height.
        const bool aUpper = a.y > b.y;
        // Low edge of the upper rectangle minus top edge of the lower: a from y = 10 and b
        // spanning 2..5 are 5 apart.
        return aUpper ? a.y - bMaxY : b.y - aMaxY;
    }
    if (yOverlap) {
        const bool aRight = a.x > b.x;
        return aRight ? a.x - bMaxX : b.x - aMaxX;
    }
    const bool aRight = a.x > b.x;
    const bool aUpper = a.y > b.y;
    // Each rectangle contributes the corner facing the other. With a spanning (0, 0) to (2, 2) and
    // b starting at (5, 6), the corners are (2, 2) and (5, 6), which gives a distance of 5.
    const Vector2 cornerA{aRight ? a.x : aMaxX, aUpper ? a.y : aMaxY};
    const Vector2 cornerB{aRight ? bMaxX : b.x, aUpper ? bMaxY : b.y};
    return MathHelper::Distance(cornerA, cornerB);
}

// The colour is passed by value, so the caller's own stays unchanged and the result must be used.
Color MyExtensions::SetAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace qv
