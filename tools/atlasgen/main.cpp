// Writes the terrain's texture atlas into the staged assets folder:
//   atlasgen <assets folder> <relative output path> [size]
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/atlasgen/AtlasPainter.h"

// Exits with 2 for unusable arguments and with 1 when the folder or the picture cannot be written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: atlasgen <assets folder> <output path under it> [size]\n");
        return 2;
    }
    int size = 512;
    if (argc > 3) {
        // std::stoi throws for text without a leading number and for one too large for an int; the
        // 0 set then fails the size check below, so both cases share its message.
        try {
            size = std::stoi(argv[3]);
        } catch (...) {
            size = 0;
        }
    }
    // Paint divides by the cell size and hides two pixels on each side of a cell. The least size,
    // 64, gives cells of 8 pixels with 4 shown; the default 512 gives 64 with 60 shown.
    if (size < qv::AtlasPainter::CELLS_PER_ROW * 8 || size % qv::AtlasPainter::CELLS_PER_ROW != 0) {
        std::fprintf(stderr, "atlasgen: the size must be a multiple of %d, at least %d\n",
                     qv::AtlasPainter::CELLS_PER_ROW, qv::AtlasPainter::CELLS_PER_ROW * 8);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / argv[2];
    std::error_code error;
    std::filesystem::create_directories(out.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "atlasgen: cannot make %s: %s\n", out.parent_path().string().c_str(),
                     error.message().c_str());
        return 1;
    }
    const std::vector<uint8_t> pixels = qv::AtlasPainter::Paint(size);
    if (stbi_write_png(out.string().c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "atlasgen: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
