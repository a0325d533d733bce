/*
 * Keeps images as RGBA bytes, four per pixel and row after row, made from a file, a colour or
 * given pixels. All of these go through the constructor, which checks the byte count and falls
 * back to one white pixel marked invalid. Later edits call MarkChanged.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include "platform/core/Log.h"

namespace qv {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, std::string name)
    : _name(std::move(name)), _width(width), _height(height), _pixels(std::move(pixels)) {
    // A 4x2 image needs 32 bytes. A width or height of zero or less gives 0, which is refused even
    // with an empty vector.
    const size_t expected = width > 0 && height > 0 ? static_cast<size_t>(width) * height * 4 : 0;
    if (expected == 0 || _pixels.size() != expected) {
        Log::Error("texture '" + _name + "': " + std::to_string(_pixels.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image; using white");
        _width = 1;
        _height = 1;
        _pixels = {255, 255, 255, 255};
        _valid = false;
    }
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb for RGBA whatever the file holds; `channels` receives the file's own
    // count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        Log::Error("texture '" + path + "' cannot be read: " + (reason ? reason : "unknown reason") +
                   "; using white");
        auto white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, path);
        // One white pixel passes the constructor's check, so the failure has to be marked by hand.
        white->_valid = false;
        return white;
    }
    // Copied so that stb's buffer can be freed at once.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), path);
}

std::shared_ptr<Texture> Texture::White() {
    // One instance for all callers, so an edit to it shows everywhere.
    static std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
    return white;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    const Color32 c(color);
    std::vector<uint8_t> pixels;
    // A size of zero or less leaves `pixels` empty, and the constructor then gives its white
    // fallback, not `color`.
    if (width > 0 && height > 0) {
        pixels.reserve(static_cast<size_t>(width) * height * 4);
        for (int i = 0; i < width * height; ++i) {
            pixels.push_back(c.r);
            pixels.push_back(c.g);
            pixels.push_back(c.b);
            pixels.push_back(c.a);
        }
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color32(0, 0, 0, 0);
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    return Color32(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    // Writes outside the image are dropped without marking a change.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    _pixels[i] = color.r;
    _pixels[i + 1] = color.g;
    _pixels[i + 2] = color.b;
    _pixels[i + 3] = color.a;
    MarkChanged();
}

void Texture::SetWrapMode(TextureWrapMode wrap) {
    _wrap = wrap;
    MarkChanged();
}

void Texture::SetFilter(FilterMode filter) {
    _filter = filter;
    MarkChanged();
}

}  // namespace qv
