/*
 * Pins down the vector helpers of ArrayExt with small tables of input and expected output. Removal
 * by index comes in two forms: RemoveAt edits the vector it is given and ignores an index outside
 * it, while RemovedAt leaves its source alone and reports such an index by an empty optional. The
 * sort takes a three-way comparison and has to be stable, and Contains compares with equality.
 */
#include "foundation/ArrayExt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

TEST(ArrayExtTest, RemoveAtInPlace) {
    struct Case {
        std::vector<int> Source;
        int Index;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, {2, 3}},
        {{1, 2, 3}, 1, {1, 3}},
        {{1, 2, 3}, 2, {1, 2}},
        {{1, 2, 3}, -1, {1, 2, 3}},  // outside: unchanged
        {{1, 2, 3}, 3, {1, 2, 3}},   // the length: unchanged
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> v = c.Source;
        ArrayExt::RemoveAt(v, c.Index);
        EXPECT_EQ(v, c.Expected) << "index " << c.Index;
    }
}

TEST(ArrayExtTest, RemovedAtGivesACopyOrNone) {
    const std::vector<int> source{1, 2, 3};
    EXPECT_EQ(ArrayExt::RemovedAt(source, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3})) << "the source is not touched";
    EXPECT_EQ(ArrayExt::RemovedAt(source, 0), (std::vector<int>{2, 3}));
    EXPECT_FALSE(ArrayExt::RemovedAt(source, -1).has_value());
    EXPECT_FALSE(ArrayExt::RemovedAt(source, 3).has_value());
    EXPECT_FALSE(ArrayExt::RemovedAt(std::vector<int>{}, 0).has_value());
    // Removing the only element yields a present but empty vector, which callers must not confuse
    // with the missing result above.
    EXPECT_EQ(ArrayExt::RemovedAt(std::vector<int>{5}, 0), std::vector<int>{});
}

// Sorting by distance keeps equal distances in their first order.
TEST(ArrayExtTest, SortWithComparisonKeepsEqualsInOrder) {
    using Hit = std::pair<float, std::string>;
    // By distance this gives d (1), then b before e (2), then a before c (3), as they stand here.
    std::vector<Hit> hits{{3.0f, "a"}, {2.0f, "b"}, {3.0f, "c"}, {1.0f, "d"}, {2.0f, "e"}};
    ArrayExt::Sort<Hit>(hits, [](const Hit& x, const Hit& y) { return x.first < y.first ? -1 : (x.first > y.first ? 1 : 0); });
    std::string order;
    for (const Hit& h : hits) order += h.second;
    EXPECT_EQ(order, "dbeac");
    std::vector<Hit> one{{1.0f, "x"}};
    // The comparison claims greater even for equal elements; a single element must come through
    // whatever it answers.
    ArrayExt::Sort<Hit>(one, [](const Hit&, const Hit&) { return 1; });
    EXPECT_EQ(one.front().second, "x");
}

enum class ETileKind { None = 0, Grass = 3, Sand = 8 };

TEST(ArrayExtTest, ContainsByEquality) {
    const std::vector<ETileKind> fringe{ETileKind::Grass, ETileKind::Sand};
    EXPECT_TRUE(ArrayExt::Contains(fringe, ETileKind::Sand));
    EXPECT_FALSE(ArrayExt::Contains(fringe, ETileKind::None));
    EXPECT_TRUE(ArrayExt::Contains(std::vector<std::string>{"English", "French"}, std::string("French")));
    EXPECT_FALSE(ArrayExt::Contains(std::vector<int>{}, 0));
}

}  // namespace
}  // namespace qv
