#include "foundation/MiscHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace qv {
namespace {

TEST(MiscHelperTest, ColourToHex) {
    struct Case {
        Color32 Colour;
        const char* Hex;
    };
    for (const Case& c : {Case{{255, 128, 0, 7}, "FF8000"}, Case{{0, 0, 0, 255}, "000000"},
                          Case{{1, 171, 254, 0}, "01ABFE"}}) {
        EXPECT_EQ(MiscHelper::ColorToHex(c.Colour), c.Hex);
    }
}

// FF8000 is (255, 128, 0) in bytes, so (1, 128/255, 0) with alpha 1 as floats.
TEST(MiscHelperTest, HexToColour) {
    const std::optional<Color> orange = MiscHelper::HexToColor("FF8000");
    ASSERT_TRUE(orange.has_value());
    EXPECT_FLOAT_EQ(orange->r, 1.0f);
    EXPECT_FLOAT_EQ(orange->g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange->b, 0.0f);
    EXPECT_FLOAT_EQ(orange->a, 1.0f);
    const std::optional<Color> lower = MiscHelper::HexToColor("01abfe");
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(MiscHelper::ColorToHex(Color32(*lower)), "01ABFE");
}

TEST(MiscHelperTest, BadHexIsLoggedAndGivesNone) {
    LogCapture capture;
    for (const char* bad : {"", "FF80", "GG8000", "FF 800"}) {
        EXPECT_FALSE(MiscHelper::HexToColor(bad).has_value()) << bad;
    }
    EXPECT_EQ(capture.Count("is not a six-digit hex colour"), 4u);
}

// A 1920 x 1080 screen at 96 dpi: sqrt(1920^2 + 1080^2) / 96 = 2202.9 / 96 = 22.95 inches.
TEST(MiscHelperTest, DiagonalScreenInches) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const float dpi = Screen::Dpi();
    Screen::SetSize(1920, 1080);
    Screen::SetDpi(96.0f);
    EXPECT_NEAR(MiscHelper::GetDiagonalScreenInches(), std::sqrt(1920.0f * 1920.0f + 1080.0f * 1080.0f) / 96.0f, 1e-4f);
    Screen::SetDpi(0.0f);
    EXPECT_EQ(MiscHelper::GetDiagonalScreenInches(), 0.0f) << "unknown dpi";
    Screen::SetSize(width, height);
    Screen::SetDpi(dpi);
}

}  // namespace
}  // namespace qv
