/*
 * Checks how an atlas texture is divided into numbered cells and which rectangles those cells
 * yield for a block's sides and surface. Make scales the authored cell size to the loaded texture
 * and returns an empty optional when no whole cell results, so callers must test the result before
 * using it.
 */
#include "world/AtlasLayout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AtlasLayoutTest, ReducedOrEnlargedAtlasKeepsItsGrid) {
    // Loaded at 1024, authored at 512, cells of 64: cells of 128 pixels, 8 a row.
    const std::optional<AtlasLayout> atlas = AtlasLayout::Make(1024, 1024, 512, 512, 64);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->CellWidth(), 128);
    EXPECT_EQ(atlas->CellHeight(), 128);
    EXPECT_EQ(atlas->CellsPerRow(), 8);
    EXPECT_EQ(atlas->Column(9), 1);
    EXPECT_EQ(atlas->Row(9), 1);

    // Cell 9 is in column 1, row 1. The side rectangle is inset by 2 pixels left and right,
    // leaving 128 - 4 = 124, but keeps the full cell height. Its lower edge is 1 - 2 * 0.125 =
    // 0.75, since v runs upwards while rows count downwards.
    const Rect side = atlas->SideRect(9);
    EXPECT_FLOAT_EQ(side.x, 0.125f + 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(side.y, 0.75f);
    EXPECT_FLOAT_EQ(side.width, 124.0f / 1024.0f);
    EXPECT_FLOAT_EQ(side.height, 0.125f);

    // The surface is inset on all four sides and lies one whole texture height above the side
    // rectangle: 0.75 + 1 + 2/1024 is about 1.752.
    const Rect surface = atlas->SurfaceRect(9);
    EXPECT_FLOAT_EQ(surface.x, 0.125f + 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(surface.y, 2.0f - (0.125f - 2.0f / 1024.0f) - 0.125f);
    EXPECT_NEAR(surface.y, 1.752f, 1e-3f);
    EXPECT_FLOAT_EQ(surface.width, 124.0f / 1024.0f);
    EXPECT_FLOAT_EQ(surface.height, 124.0f / 1024.0f);
}

TEST(AtlasLayoutTest, CellsCountLeftToRightTopRowFirst) {
    const std::optional<AtlasLayout> atlas = AtlasLayout::Make(512, 512, 512, 512, 64);
    ASSERT_TRUE(atlas);
    struct Case {
        int Cell, Column, Row;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{7, 7, 0}, Case{8, 0, 1}, Case{63, 7, 7}}) {
        EXPECT_EQ(atlas->Column(c.Cell), c.Column) << c.Cell;
        EXPECT_EQ(atlas->Row(c.Cell), c.Row) << c.Cell;
    }
    // Cell 0 is the top-left corner: its sides end at v = 1, its surface at v = 2 less the inset.
    EXPECT_FLOAT_EQ(atlas->SideRect(0).y + atlas->SideRect(0).height, 1.0f);
    EXPECT_FLOAT_EQ(atlas->SurfaceRect(0).y + atlas->SurfaceRect(0).height, 2.0f - 2.0f / 512.0f);
    // The bottom row's sides start at v = 0.
    EXPECT_NEAR(atlas->SideRect(56).y, 0.0f, 1e-6f);
}

TEST(AtlasLayoutTest, SettingsThatGiveNoWholeCellAreRejected) {
    struct Case {
        const char* What;
        int LoadedW, LoadedH, AuthoredW, AuthoredH, TileWidth;
    };
    const Case cases[] = {
        {"authored width 0", 512, 512, 0, 512, 64},
        {"authored height 0", 512, 512, 512, 0, 64},
        {"cell width 0", 512, 512, 512, 512, 0},
        {"negative cell width", 512, 512, 512, 512, -64},
        {"texture narrower than a cell", 48, 512, 48, 512, 64},
        {"texture lower than a cell", 512, 32, 512, 32, 64},
        {"placeholder 1 x 1 texture", 1, 1, 512, 512, 64},
        {"nothing loaded", 0, 0, 512, 512, 64},
    };
    // The 1 x 1 texture scales a cell to 64 * 1 / 512, which is less than one pixel. The 48 wide
    // texture keeps its 64 pixel cell but has no room for one.
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_FALSE(AtlasLayout::Make(c.LoadedW, c.LoadedH, c.AuthoredW, c.AuthoredH, c.TileWidth, &error))
            << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
    }
}

}  // namespace
}  // namespace qv
