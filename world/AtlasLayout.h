#pragma once

#include <optional>
#include <string>

#include "platform/math/Rect.h"

namespace qv {

// The grid of square cells in a terrain's texture atlas, as loaded. The authored cell width is scaled
// by loaded size / authored size, so a reduced atlas keeps its layout. Cells are numbered left to
// right, top row first; rectangles are in texture coordinates with v = 0 at the bottom.
class AtlasLayout {
public:
    // None (with the reason in `error`) when the sizes cannot give a single whole cell: a size or the
    // cell width of 0 or below, or a texture narrower or lower than one cell.
    static std::optional<AtlasLayout> Make(int loadedWidth, int loadedHeight, int authoredWidth, int authoredHeight,
                                           int tileWidth, std::string* error = nullptr);

    int CellWidth() const { return _cellWidth; }
    int CellHeight() const { return _cellHeight; }
    int CellsPerRow() const { return _cellsPerRow; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Column(int cell) const { return cell % _cellsPerRow; }
    int Row(int cell) const { return cell / _cellsPerRow; }

    // The cell as drawn on a block's sides: inset by two pixels left and right.
    Rect SideRect(int cell) const;
    // The cell as drawn on a block's top: inset by two pixels on every side, one whole unit higher in v
    // (the texture repeats, and the surface is told apart from the sides by it).
    Rect SurfaceRect(int cell) const;

private:
    AtlasLayout(int width, int height, int cellWidth, int cellHeight, int cellsPerRow)
        : _width(width), _height(height), _cellWidth(cellWidth), _cellHeight(cellHeight), _cellsPerRow(cellsPerRow) {}

    int _width;
    int _height;
    int _cellWidth;
    int _cellHeight;
    int _cellsPerRow;
};

}  // namespace qv
