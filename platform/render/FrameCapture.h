#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A frame read back from a device: RGBA bytes, rows from the top.
struct FrameCapture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    // (x, y) with y from the top row; pixels outside give zeros.
    void PixelAt(int x, int y, uint8_t rgba[4]) const;
    // Writes a PNG; false with the reason in `error` when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace qv
