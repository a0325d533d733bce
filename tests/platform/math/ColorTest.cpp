/*
 * Checks the conversions between float colours and byte colours, then blending, arithmetic, named
 * colours and grayscale. Going to bytes clamps to 0..1, scales by 255 and rounds, while the float
 * operators leave values outside that range alone.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MathExpect.h"

namespace qv {
namespace {

TEST(Color, EveryByteSurvivesTheRoundTripThroughFloats) {
    for (int v = 0; v < 256; ++v) {
        const uint8_t b = static_cast<uint8_t>(v);
        // Green runs down while red runs up and alpha goes at half speed, so mixing up those
        // channels would show.
        const Color32 original(b, static_cast<uint8_t>(255 - v), b, static_cast<uint8_t>(v / 2));
        const Color asFloat(original);
        ASSERT_FLOAT_EQ(asFloat.r, v / 255.0f);
        // v / 255 is seldom exact in a float and may fall just below v when scaled back, so the
        // way back must round, not cut off.
        ASSERT_EQ(Color32(asFloat), original) << v;
    }
}

struct ByteCase {
    float channel;
    uint8_t byte;
};

TEST(Color, FloatsBecomeBytesClampedAndRounded) {
    // For example 0.003 * 255 = 0.765 becomes 1, and 0.001 * 255 = 0.255 becomes 0. NaN needs care
    // because it fails every ordered comparison and can slip through a clamp; it must end as 0.
    const std::vector<ByteCase> cases = {
        {0.0f, 0},   {1.0f, 255},  {1.5f, 255},    {-0.2f, 0},          {0.5f, 128},  // 127.5 rounds to even
        {0.2f, 51},  {0.001f, 0},  {0.003f, 1},    {Mathf::Infinity, 255}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const ByteCase& c : cases) {
        const Color32 b(Color(c.channel, c.channel, c.channel, c.channel));
        // The casts make a failure print plain numbers instead of characters.
        EXPECT_EQ(int(b.r), int(c.byte)) << c.channel;
        EXPECT_EQ(int(b.a), int(c.byte)) << c.channel;
    }
}

TEST(Color, LerpClampsAndOperatorsWorkPerChannel) {
    const Color a(0, 0.5f, 1, 1);
    const Color b(1, 0.5f, 0, 0);
    EXPECT_TRUE(Color::Lerp(a, b, 0.25f) == Color(0.25f, 0.5f, 0.75f, 0.75f));
    EXPECT_TRUE(Color::Lerp(a, b, 3.0f) == b);
    EXPECT_TRUE(Color::Lerp(a, b, -3.0f) == a);
    // Without the clamp, t = 2 carries on past b: red reaches 0 + 2 * 1 = 2 and blue 1 - 2 = -1.
    EXPECT_TRUE(Color::LerpUnclamped(a, b, 2.0f) == Color(2, 0.5f, -1, -1));
    EXPECT_TRUE(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f) == Color32(128, 128, 128, 128));

    EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f, 1) * Color(0.5f, 0.5f, 2, 0.5f) == Color(0.1f, 0.2f, 1.2f, 0.5f));
    EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f, 1) * 2.0f == Color(0.4f, 0.8f, 1.2f, 2));
    EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f, 1) + Color(0.1f, 0.1f, 0.1f, 0) == Color(0.3f, 0.5f, 0.7f, 1));
    EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f, 1) - Color(0.1f, 0.1f, 0.1f, 0) == Color(0.1f, 0.3f, 0.5f, 1));
    EXPECT_TRUE(Color(0.2f, 0.4f, 0.6f, 1) != Color(0.2f, 0.4f, 0.6f, 0.99f));
}

TEST(Color, NamedColoursAndGrayscale) {
    EXPECT_TRUE(Color(1, 0, 0) == Color::Red());  // alpha defaults to opaque
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color::Black().a, 1.0f);
    EXPECT_EQ(Color32(Color::Yellow()), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color32(Color::Gray()), Color32(128, 128, 128, 255));
    EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
    // Green weighs 0.587. White and mid grey keep their own level, so the three weights must add
    // up to 1.
    EXPECT_NEAR(Color::Green().Grayscale(), 0.587f, 1e-6f);
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).Grayscale(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace qv
