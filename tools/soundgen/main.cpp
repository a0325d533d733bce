// Writes every clip of the sound-group table into <assets>/audio/. The game ships no recorded sounds:
// each clip is synthesised here, from a fixed seed, so every build writes the same files.
//
//   soundgen <assets folder>          write the clips
//   soundgen <assets folder> --list   print the file names, one a line, and write nothing

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/WavWriter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: soundgen <assets folder> [--list]\n", stderr);
        return 2;
    }
    const std::vector<qv::soundgen::Recipe> recipes = qv::soundgen::Recipes();
    if (argc > 2 && std::string(argv[2]) == "--list") {
        for (const auto& recipe : recipes) std::printf("audio/%s\n", recipe.File.c_str());
        return 0;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& recipe : recipes) {
        qv::soundgen::Rng rng(recipe.Seed);
        const qv::soundgen::Buffer samples = recipe.Make(rng);
        const std::string path = (dir / recipe.File).string();
        if (samples.empty() || !qv::soundgen::WriteWav(path, samples)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soundgen: %zu clips in %s (%.2f s)\n", recipes.size(), dir.string().c_str(), seconds);
    return 0;
}
