#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// Array helpers of the game: copies without one element, sorting with a comparison, membership.
class ArrayExt {
public:
    // Removes the element at rIndex in place; an empty array or an index outside it is left alone.
    template <class T>
    static void RemoveAt(std::vector<T>& rSource, int rIndex) {
        if (rSource.empty() || rIndex < 0 || rIndex >= static_cast<int>(rSource.size())) return;
        rSource.erase(rSource.begin() + rIndex);
    }

    // A copy without the element at rIndex, in order; none for an empty array or an index outside it.
    template <class T>
    static std::optional<std::vector<T>> RemovedAt(const std::vector<T>& rSource, int rIndex) {
        if (rSource.empty() || rIndex < 0 || rIndex >= static_cast<int>(rSource.size())) return std::nullopt;
        std::vector<T> copy;
        copy.reserve(rSource.size() - 1);
        copy.insert(copy.end(), rSource.begin(), rSource.begin() + rIndex);
        copy.insert(copy.end(), rSource.begin() + rIndex + 1, rSource.end());
        return copy;
    }

    // rComparison returns < 0, 0 or > 0 as its first argument sorts before, with or after the second.
    // Equal elements keep their order, so the result never depends on the sorting algorithm.
    template <class T>
    static void Sort(std::vector<T>& rSource, const std::function<int(const T&, const T&)>& rComparison) {
        if (rSource.size() < 2) return;
        std::stable_sort(rSource.begin(), rSource.end(),
                         [&](const T& a, const T& b) { return rComparison(a, b) < 0; });
    }

    template <class T>
    static bool Contains(const std::vector<T>& rArray, const T& rValue) {
        return std::find(rArray.begin(), rArray.end(), rValue) != rArray.end();
    }
};

}  // namespace qv
