#pragma once

#include <optional>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Transform;

// Small operations on vectors, floats, rectangles, colours and collections used across the game.
// "XZ" is the ground plane: y is ignored.
class MyExtensions {
public:
    static float SquareDistance(Vector3 source, Vector3 to);
    static float SquareDistance(Vector2 source, Vector2 to);
    static float Distance(Vector2 source, Vector2 to);
    static float SquareDistanceXZ(Vector3 source, Vector3 to);
    static float DistanceXZ(Vector3 source, Vector3 to);
    static float MagnitudeXZ(Vector3 source);
    static void TranslateLocal(Transform& transform, Vector3 translation);
    // |a - other| below the smallest positive float: equal values, or neighbours right at zero.
    static bool Near(float a, float other);
    // Inclusive on both ends, so rectangles that only share an edge overlap.
    static bool Overlaps(const Rect& a, const Rect& other);
    // The gap between two rectangles: 0 when they overlap, the gap along the one axis on which they
    // are apart, else the distance between their nearest corners.
    static float Distance(const Rect& a, const Rect& other);
    static Color SetAlpha(Color color, float alpha);

    // An element at an index drawn from the engine's generator; none for an empty list.
    template <class T>
    static std::optional<T> PureRandomElement(const std::vector<T>& items) {
        if (items.empty()) return std::nullopt;
        return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static T PureRandomElement(const std::vector<T>& items, T defaultValue) {
        if (items.empty()) return defaultValue;
        return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static bool Contains(const std::vector<T>& items, const T& item) {
        for (const T& element : items) {
            if (element == item) return true;
        }
        return false;
    }
};

}  // namespace qv
