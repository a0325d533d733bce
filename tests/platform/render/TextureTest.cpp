/*
 * Checks texture loading, the fallback for bad input, and the version counter that rises on
 * changes. Files are written to a temporary folder and read back through Texture::Load, with the
 * log captured to see whether a failure was reported. A failed texture is still a usable 1x1 white
 * one, and IsValid is what tells it apart.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace qv {
namespace {

// Creates the folder on first use, as the writers do not create directories; calling it again is
// harmless.
std::string TempPath(const std::string& name) {
    const auto dir = std::filesystem::path(QV_BINARY_DIR) / "render-tests";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Texture, LoadsAPngWithRowZeroAtTheTop) {
    // 2x3: top row red, middle green, bottom blue.
    const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255,
                              0,   255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::string path = TempPath("rows.png");
    // The arguments are width 2, height 3, 4 channels and a row stride of 2 * 4 = 8 bytes.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 3, 4, pixels, 8), 0);
    LogCapture log;
    auto texture = Texture::Load(path);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_TRUE(texture->IsValid());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(texture->GetPixel(1, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(texture->GetPixel(2, 0), Color32(0, 0, 0, 0)) << "outside";
}

TEST(Texture, UnreadableFilesLogTheirPathAndGiveWhite) {
    const std::string garbage = TempPath("garbage.png");
    std::ofstream(garbage) << "this is not an image";
    const std::string missing = TempPath("missing-texture.png");
    // Removes any such file left in the folder, so that this path really is missing.
    std::filesystem::remove(missing);
    for (const std::string& path : {garbage, missing}) {
        LogCapture log;
        auto texture = Texture::Load(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->IsValid()) << path;
        EXPECT_EQ(texture->Width(), 1);
        EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 255, 255, 255));
        EXPECT_TRUE(log.Contains(path, LogLevel::Error)) << path;
        EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error)) << path;
    }
}

TEST(Texture, PixelsOfTheWrongSizeFallBackToWhite) {
    LogCapture log;
    // A 4x4 texture at 4 bytes per pixel needs 64 bytes, but only 10 are given.
    Texture texture(4, 4, std::vector<uint8_t>(10, 0), "short");
    EXPECT_FALSE(texture.IsValid());
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_TRUE(log.Contains("texture 'short'", LogLevel::Error));
}

// The version is read again before each setter, so every one of them has to raise it on its own.
TEST(Texture, ModesAndPixelsChangeTheVersion) {
    auto texture = Texture::Solid(2, 2, Color::Red());
    EXPECT_EQ(texture->WrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(texture->Filter(), FilterMode::Bilinear);
    uint64_t version = texture->Version();
    texture->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_GT(texture->Version(), version);
    version = texture->Version();
    texture->SetFilter(FilterMode::Point);
    EXPECT_GT(texture->Version(), version);
    version = texture->Version();
    texture->SetPixel(1, 0, Color32(1, 2, 3, 4));
    EXPECT_GT(texture->Version(), version);
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(1, 2, 3, 4));
    // The pixel at (0, 1) keeps its red, so SetPixel touched only its own position and did not
    // swap x and y.
    EXPECT_EQ(texture->GetPixel(0, 1), Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace qv
