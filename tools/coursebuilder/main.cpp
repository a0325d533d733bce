// Course builder: turns the designers' text layouts into the hole scenes the game loads.
//   coursebuilder <staged assets folder> <TerrainConfig template> <layout file>...
// Each layout file holds the holes of one course; every hole becomes scenes/<Scene>.json in the staged
// assets. A fault in a layout stops the build with "file:line: what".
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/coursebuilder/HoleLayout.h"
#include "tools/coursebuilder/HoleScene.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv::coursebuilder;
    if (argc < 4) {
        std::cerr << "usage: coursebuilder <staged assets folder> <TerrainConfig template> <layout file>...\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    try {
        // The source tree's table: the tool runs before the assets are staged.
        const std::string configPath = argv[2];
        const TileTable tiles = ReadTileTable(ReadFile(configPath), configPath);
        std::filesystem::create_directories(assets / "scenes");
        std::set<std::string> scenes;
        for (int i = 3; i < argc; ++i) {
            const std::string source = argv[i];
            for (const HoleLayout& hole : ParseCourseFile(ReadFile(source), source)) {
                if (!scenes.insert(hole.Scene).second)
                    throw LayoutError(source, hole.Line, "a second hole named " + hole.Scene);
                const nlohmann::json scene = MakeHoleScene(hole, tiles);
                VerifyHoleScene(hole, tiles, scene);
                const std::filesystem::path out = assets / "scenes" / (hole.Scene + ".json");
                std::ofstream file(out, std::ios::binary);
                file << scene.dump(1) << "\n";
                if (!file) throw std::runtime_error(out.string() + ": cannot be written");
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
