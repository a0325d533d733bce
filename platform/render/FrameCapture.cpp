/*
 * Reads single pixels from a captured frame and writes the frame as a PNG, treating the bytes as
 * tightly packed RGBA rows.
 */
#include "platform/render/FrameCapture.h"

#include <stb/stb_image_write.h>

namespace qv {

void FrameCapture::PixelAt(int x, int y, uint8_t rgba[4]) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    // Widened before multiplying so that large frames do not overflow int. With Width 10, pixel
    // (3, 2) starts at byte 92.
    const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
    for (int k = 0; k < 4; ++k) rgba[k] = Pixels[i + static_cast<size_t>(k)];
}

bool FrameCapture::WritePng(const std::string& path, std::string& error) const {
    // The writer reads Width * Height * 4 bytes, so a buffer of another size is refused.
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<size_t>(Width) * Height * 4) {
        error = "the frame has no pixels";
        return false;
    }
    if (stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace qv
