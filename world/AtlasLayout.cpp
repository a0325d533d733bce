/*
 * Turns atlas sizes into a checked grid of cells, then turns cell numbers into texture rectangles.
 * Make is the way in, as the constructor is private, so the rectangle methods can divide by the
 * stored sizes and the row length without testing them for zero. They do not check that a cell
 * number lies inside the atlas.
 */
#include "world/AtlasLayout.h"

namespace qv {

std::optional<AtlasLayout> AtlasLayout::Make(int loadedWidth, int loadedHeight, int authoredWidth, int authoredHeight,
                                             int tileWidth, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<AtlasLayout> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // The sizes are tested before the divisions below. `error` is written only on failure, so a
    // successful call leaves its old text.
    if (tileWidth <= 0) return fail("the cell width " + std::to_string(tileWidth) + " is not above 0");
    if (authoredWidth <= 0 || authoredHeight <= 0)
        return fail("the authored size " + std::to_string(authoredWidth) + " x " + std::to_string(authoredHeight) +
                    " is not above 0");
    if (loadedWidth <= 0 || loadedHeight <= 0)
        return fail("the loaded texture is " + std::to_string(loadedWidth) + " x " + std::to_string(loadedHeight));
    // With an authored width of 2048, a loaded width of 1024 and 64-pixel cells this gives 1024 /
    // 2048 * 64 = 32. Fractions are cut off.
    const int cellWidth = static_cast<int>(static_cast<float>(loadedWidth) / static_cast<float>(authoredWidth) *
                                           static_cast<float>(tileWidth));
    // The cell width also serves as the authored height, since cells are authored square; unequal
    // loaded and authored proportions make them oblong.
    const int cellHeight = static_cast<int>(static_cast<float>(loadedHeight) / static_cast<float>(authoredHeight) *
                                            static_cast<float>(tileWidth));
    // Cells are inset by two pixels on each side, so a cell needs more than four to show anything.
    if (cellWidth <= 4 || cellHeight <= 4)
        return fail("a cell would be " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                    " pixels of the loaded texture");
    // Only whole cells count: 100 pixels with cells of 32 give 3 per row.
    const int cellsPerRow = loadedWidth / cellWidth;
    if (cellsPerRow < 1 || loadedHeight < cellHeight)
        return fail("the texture of " + std::to_string(loadedWidth) + " x " + std::to_string(loadedHeight) +
                    " pixels is smaller than one cell of " + std::to_string(cellWidth) + " x " +
                    std::to_string(cellHeight));
    return AtlasLayout(loadedWidth, loadedHeight, cellWidth, cellHeight, cellsPerRow);
}

Rect AtlasLayout::SideRect(int cell) const {
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    const float cw = static_cast<float>(_cellWidth);
    const float ch = static_cast<float>(_cellHeight);
    const float col = static_cast<float>(Column(cell));
    const float row = static_cast<float>(Row(cell));
    // Rows count downwards while v grows upwards, hence the subtraction from 1. In a 256 x 256
    // texture with 64-pixel cells, cell 5 is column 1, row 1: x = 0.25 + 2/256, y = 1 - 0.25 -
    // 0.25 = 0.5.
    return Rect(cw / w * col + 2.0f / w, 1.0f - ch / h * row - ch / h, (cw - 4.0f) / w, ch / h);
}

Rect AtlasLayout::SurfaceRect(int cell) const {
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    const float cw = static_cast<float>(_cellWidth);
    const float ch = static_cast<float>(_cellHeight);
    const float col = static_cast<float>(Column(cell));
    const float row = static_cast<float>(Row(cell));
    // For the same cell 5, y = 2 - (0.25 - 2/256) - 0.25 = 1.5 + 2/256.
    return Rect(cw / w * col + 2.0f / w, 2.0f - (ch / h * row - 2.0f / h) - ch / h, (cw - 4.0f) / w, (ch - 4.0f) / h);
}

}  // namespace qv
