// Draws the game's interface sprites and the water's foam and soft shadow into the staged assets:
//   artgen <assets folder>
// Every picture is painted from shapes in code; see ARTGEN_OUTPUTS in Outputs.cmake for the list.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/SpritePainter.h"

namespace {

using qv::artgen::Image;
using qv::artgen::Rgba;
using qv::artgen::SpritePainter;

// create_directories gives no error for a folder that already exists, so the error code is tested
// and not its return value. The last argument of stbi_write_png is the length of a row in bytes:
// the pixels are packed, so a 256 wide button has rows of 1024 bytes. A failure is printed here
// and returned as false, which lets the caller carry on.
bool Write(const std::filesystem::path& root, const std::string& name, const Image& image) {
    const std::filesystem::path out = root / name;
    std::error_code error;
    std::filesystem::create_directories(out.parent_path(), error);
    if (error || stbi_write_png(out.string().c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4) == 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", out.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 if a picture could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <assets folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    const std::vector<std::pair<std::string, Rgba>> buttons = {{"green", {0.32f, 0.78f, 0.3f, 1}},
                                                               {"blue", {0.22f, 0.6f, 0.95f, 1}},
                                                               {"orange", {0.98f, 0.6f, 0.16f, 1}},
                                                               {"red", {0.9f, 0.3f, 0.28f, 1}},
                                                               {"grey", {0.66f, 0.68f, 0.72f, 1}}};
    // The & in ok &= does not short-circuit, so Write still runs after an earlier failure: one run
    // names every picture that failed, and ok stays false from the first of them.
    for (const auto& [name, colour] : buttons) ok &= Write(root, "ui/Button_" + name + ".png", SpritePainter::Button(256, 96, colour));
    ok &= Write(root, "ui/Star_earned.png", SpritePainter::StarSprite(128, true));
    ok &= Write(root, "ui/Star_empty.png", SpritePainter::StarSprite(128, false));
    ok &= Write(root, "ui/Lock.png", SpritePainter::Lock(128));
    // The same name picks the drawing and forms the file name, so renaming an icon renames its
    // file too.
    for (const std::string& icon : SpritePainter::IconNames()) ok &= Write(root, "ui/Icon_" + icon + ".png", SpritePainter::Icon(icon, 128));
    for (const std::string& language : SpritePainter::Languages())
        ok &= Write(root, "ui/Language_" + language + ".png", SpritePainter::LanguageEmblem(language, 128, 96));
    ok &= Write(root, "terrain/foam.png", SpritePainter::Foam(128));
    ok &= Write(root, "terrain/tuft.png", SpritePainter::GrassTuft(64));
    ok &= Write(root, "terrain/shadow.png", SpritePainter::SoftShadow(64));
    return ok ? 0 : 1;
}
