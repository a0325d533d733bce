/*
 * Checks small value helpers for distances, near-equality, rectangles, colours, local translation
 * and random choice. Cases that vary in many ways sit in tables, and the failing row's values are
 * streamed into the message. The translation test builds game objects, so it resets the engine
 * before and after; the random test sets its seed before drawing from a filled list.
 */
#include "foundation/MyExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace qv {
namespace {

TEST(MyExtensionsTest, Distances) {
    // (0, 5, 0) to (3, -2, 4): the ground-plane offset is (3, 4), so 25 and 5; with y, 9 + 49 + 16.
    EXPECT_EQ(MyExtensions::SquareDistanceXZ({0.0f, 5.0f, 0.0f}, {3.0f, -2.0f, 4.0f}), 25.0f);
    // Right triangles with sides 3, 4 and 5 give whole results, so exact comparison of floats
    // works here.
    EXPECT_EQ(MyExtensions::DistanceXZ({0.0f, 5.0f, 0.0f}, {3.0f, -2.0f, 4.0f}), 5.0f);
    EXPECT_EQ(MyExtensions::SquareDistance(Vector3{0.0f, 5.0f, 0.0f}, Vector3{3.0f, -2.0f, 4.0f}), 74.0f);
    EXPECT_EQ(MyExtensions::SquareDistance(Vector2{1.0f, 1.0f}, Vector2{4.0f, 5.0f}), 25.0f);
    EXPECT_EQ(MyExtensions::Distance(Vector2{1.0f, 1.0f}, Vector2{4.0f, 5.0f}), 5.0f);
    EXPECT_EQ(MyExtensions::MagnitudeXZ({-3.0f, 100.0f, 4.0f}), 5.0f);
}

// Only exactly equal values (or values one denormal step apart at zero) are near.
TEST(MyExtensionsTest, NearIsAlmostEquality) {
    struct Case {
        float A;
        float B;
        bool Near;
    };
    // 0.0 and -0.0 differ in bits but compare equal. nextafter gives the neighbouring float above
    // 1, so a tolerance of one step there is already too wide.
    for (const Case c : {Case{1.0f, 1.0f, true}, Case{0.0f, -0.0f, true}, Case{0.0f, Mathf::Epsilon, false},
                         Case{1.0f, std::nextafter(1.0f, 2.0f), false}, Case{0.0f, 1e-30f, false}}) {
        EXPECT_EQ(MyExtensions::Near(c.A, c.B), c.Near) << c.A << " " << c.B;
    }
}

TEST(MyExtensionsTest, RectangleOverlapIsInclusive) {
    struct Case {
        Rect A;
        Rect B;
        bool Overlaps;
    };
    // A Rect lists x, y, width and height, so {1, 0, 1, 1} spans x from 1 to 2 and meets the unit
    // square along x = 1.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}, true},
        {{0, 0, 1, 1}, {1, 0, 1, 1}, true},    // shared edge counts
        {{0, 0, 1, 1}, {1, 1, 1, 1}, true},    // shared corner counts
        {{0, 0, 1, 1}, {1.01f, 0, 1, 1}, false},
        {{0, 0, 4, 4}, {1, 1, 1, 1}, true},    // one inside the other
        {{0, 0, 1, 1}, {0, 2, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyExtensions::Overlaps(c.A, c.B), c.Overlaps) << c.B.x << "," << c.B.y;
        EXPECT_EQ(MyExtensions::Overlaps(c.B, c.A), c.Overlaps) << "reversed " << c.B.x << "," << c.B.y;
    }
}

TEST(MyExtensionsTest, GapBetweenRectangles) {
    struct Case {
        Rect A;
        Rect B;
        float Gap;
    };
    // The expected gap joins the gaps of both axes, an axis whose spans meet counting as 0. For
    // {2, 3, 1, 1} that is 2 - 1 across and 3 - 1 up, so sqrt(1 + 4).
    const Case cases[] = {
        {{0, 0, 1, 1}, {3, 0, 1, 1}, 2.0f},                   // side by side: 3 - 1
        {{3, 0, 1, 1}, {0, 0, 1, 1}, 2.0f},                   // the same, a on the right
        {{0, 0, 1, 1}, {0.5f, 4, 1, 1}, 3.0f},                // above: 4 - 1
        {{0, 0, 1, 1}, {2, 3, 1, 1}, std::sqrt(5.0f)},        // corners (1, 1) and (2, 3)
        {{2, 3, 1, 1}, {0, 0, 1, 1}, std::sqrt(5.0f)},        // corners (2, 3) and (1, 1)
        {{0, 0, 2, 2}, {1, 1, 2, 2}, 0.0f},                   // overlapping
        {{0, 0, 1, 1}, {1, 0, 1, 1}, 0.0f},                   // touching edges: not strictly overlapping in x
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MyExtensions::Distance(c.A, c.B), c.Gap) << c.A.x << "," << c.A.y << " / " << c.B.x << "," << c.B.y;
    }
}

TEST(MyExtensionsTest, SetAlphaKeepsTheColour) {
    // Alpha is replaced, not multiplied: 0.9, not 0.36.
    const Color c = MyExtensions::SetAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.9f);
    EXPECT_EQ(c.r, 0.1f);
    EXPECT_EQ(c.g, 0.2f);
    EXPECT_EQ(c.b, 0.3f);
    EXPECT_EQ(c.a, 0.9f);
}

TEST(MyExtensionsTest, TranslateLocalMovesByTheOffset) {
    Engine::Reset();
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The parent at x = 10 exposes a mix-up with world coordinates, which would give 11.5 and not
    // 1 + 0.5.
    MyExtensions::TranslateLocal(*child->GetTransform(), {0.5f, -1.0f, 0.0f});
    EXPECT_EQ(child->GetTransform()->LocalPosition().x, 1.5f);
    EXPECT_EQ(child->GetTransform()->LocalPosition().y, 1.0f);
    EXPECT_EQ(child->GetTransform()->LocalPosition().z, 3.0f);
    Engine::Reset();
}

TEST(MyExtensionsTest, RandomElementAndMembership) {
    // An empty list has no valid index, so the result is an empty optional, or the fallback when
    // one is passed.
    const std::vector<int> empty;
    EXPECT_FALSE(MyExtensions::PureRandomElement(empty).has_value());
    EXPECT_EQ(MyExtensions::PureRandomElement(empty, 42), 42);
    const std::vector<int> items{3, 5, 7};
    Random::InitState(7);
    std::set<int> seen;
    // Dereferencing is allowed because the list is not empty. Missing one of three items in 200
    // draws has a chance of about 3 * (2/3)^200, and the fixed seed makes the run repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(*MyExtensions::PureRandomElement(items));
    EXPECT_EQ(seen, (std::set<int>{3, 5, 7})) << "every index 0..count-1 is drawn, none beyond";
    EXPECT_EQ(MyExtensions::PureRandomElement(std::vector<int>{9}, 42), 9);
    EXPECT_TRUE(MyExtensions::Contains(items, 5));
    EXPECT_FALSE(MyExtensions::Contains(items, 4));
}

}  // namespace
}  // namespace qv
