#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// An RGBA image, rows from the top.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

bool WritePng(const std::string& path, const Image& image, std::string& error);
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace qv
