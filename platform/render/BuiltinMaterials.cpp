/*
 * Hands out default materials, each cached in a function-local static, and the soft disc texture
 * that two of them use. Make builds a material on first use and again when the shader directory
 * has changed. Callers share one instance, so altering it alters it for all its users.
 */
#include "platform/render/BuiltinMaterials.h"

#include <cmath>
#include <string>

namespace qv {

namespace {

// Rebuilt when the shader folder changes, so a renderer installed after first use finds its shaders.
struct Cached {
    std::string Directory;
    std::shared_ptr<Material> Value;
};

std::shared_ptr<Material> Make(Cached& cache, const char* shader, bool dot) {
    // A rebuild replaces only the cache's reference; whoever holds the old material keeps it.
    if (!cache.Value || cache.Directory != Shader::Directory()) {
        cache.Directory = Shader::Directory();
        cache.Value = std::make_shared<Material>(Shader::Find(shader), std::string("default ") + shader);
        if (dot) cache.Value->SetMainTexture(BuiltinMaterials::SoftDot());
    }
    return cache.Value;
}

}  // namespace

std::shared_ptr<Material> BuiltinMaterials::Line() {
    static Cached cache;
    return Make(cache, "Line", false);
}

std::shared_ptr<Material> BuiltinMaterials::Particle() {
    static Cached cache;
    return Make(cache, "Particle", true);
}

std::shared_ptr<Material> BuiltinMaterials::Decal() {
    static Cached cache;
    return Make(cache, "Decal", true);
}

std::shared_ptr<Texture> BuiltinMaterials::SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int SIZE = 64;
        std::vector<uint8_t> pixels;
        pixels.reserve(SIZE * SIZE * 4);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Maps texel centres to -1..1: x = 0 gives -0.984375 and x = 63 gives 0.984375, so
                // the disc is symmetric.
                const float dx = (x + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / SIZE * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Full alpha up to two thirds of the radius, then a straight fall to zero at the
                // rim: r = 0.8 gives 0.6, stored as 153. The corners, where r exceeds 1, clamp to
                // zero.
                const float a = Mathf::Clamp01((1.0f - r) * 3.0f);
                pixels.insert(pixels.end(), {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)});
            }
        }
        auto texture = std::make_shared<Texture>(SIZE, SIZE, std::move(pixels), "soft dot");
        // Keeps samples outside 0..1 on the edge texels instead of repeating the disc.
        texture->SetWrapMode(TextureWrapMode::Clamp);
        return texture;
    }();
    return dot;
}

}  // namespace qv
