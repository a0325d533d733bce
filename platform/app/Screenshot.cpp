/*
 * Writes and reads image files through stb, using four bytes per pixel in both directions and
 * reporting failure as false plus a message.
 */
#include "platform/app/Screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace qv {

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    // The buffer must match the size exactly, 16 bytes for 2x2, because stb reads Height rows of
    // Width * 4 bytes without knowing its length.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
        error = "screenshot has no pixels";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every image to RGBA, whatever channel count it stores in n.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (data == nullptr) {
        error = "cannot read '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace qv
