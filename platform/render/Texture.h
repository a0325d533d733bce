#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderResource.h"

namespace qv {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

// An RGBA8 image for sampling. Rows are kept as authored, row 0 at the top; texture coordinate v = 0
// samples the bottom row, so an image shows upright on a quad whose v grows upwards.
class Texture : public RenderResource {
public:
    Texture(int width, int height, std::vector<uint8_t> pixels, std::string name = "texture");

    // Loads a PNG (or any format stb_image reads). A missing or unreadable file logs its path and the
    // reason and gives a 1x1 white texture, so that drawing goes on.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> White();
    // Every pixel one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = "solid");

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Width * Height * 4 bytes, rows from the top.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // (x, y) with y counted from the top row, as authored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode wrap);
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter);
    // False when the texture stands in for a file that could not be read.
    bool IsValid() const { return _valid; }

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    FilterMode _filter = FilterMode::Bilinear;
    bool _valid = true;
};

}  // namespace qv
