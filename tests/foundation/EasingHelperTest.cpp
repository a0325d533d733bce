#include "foundation/EasingHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

// Expected values: u = t / d; start + change * (33 u^5 - 106 u^4 + 126 u^3 - 67 u^2 + 15 u), every
// operation rounded to float in Python (f(x) = struct.unpack('f', struct.pack('f', x))[0]):
//   u2 = f(u*u); u3 = f(u2*u)
//   s = f(f(f(33*u3)*u2) + f(f(-106*u2)*u2)); s = f(s + f(126*u3)); s = f(s + f(-67*u2)); s = f(s + f(15*u))
//   result = f(start + f(change * s))
TEST(EasingHelperTest, EaseOutElasticSmallGoldenValues) {
    struct Case {
        float T, Start, Change, Duration, Expected;
    };
    const std::vector<Case> cases = {
        {0, 3, 4, 1, 3},                  // starts at the start value
        {1, 0, 1, 1, 1},                  // the coefficients sum to 1
        {2, 10, -5, 2, 5},
        {0.5f, 0, 1, 1, 0.90625f},
        {0.25f, 2, 4, 1, 6.59765625f},
        {1.5f, 10, -5, 2, 4.94628906f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EasingHelper::EaseOutElasticSmall(c.T, c.Start, c.Change, c.Duration), c.Expected)
            << "t " << c.T << ", duration " << c.Duration;
    }
}

TEST(EasingHelperTest, OvershootsOnceBeforeSettling) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) peak = std::fmax(peak, EasingHelper::EaseOutElasticSmall(i / 100.0f, 0, 1, 1));
    EXPECT_GT(peak, 1.0f);
    EXPECT_LT(peak, 1.2f) << "a small elastic";
}

TEST(EasingHelperTest, ZeroDurationGivesTheEndValueInsteadOfNaN) {
    EXPECT_EQ(EasingHelper::EaseOutElasticSmall(0, 2, 3, 0), 5);
    EXPECT_EQ(EasingHelper::EaseOutElasticSmall(1, 2, 3, 0), 5);
    EXPECT_EQ(EasingHelper::EaseOutElasticSmall(1, 2, 3, -1), 5);
}

}  // namespace
}  // namespace qv
