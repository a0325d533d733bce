/*
 * Reads material files into Material objects and shares loaded materials and textures through two
 * caches keyed by normalised file path. LoadMaterial looks in its cache, reads the file and passes
 * the JSON to MaterialFromJson, which picks the shader first and then applies the values, fetching
 * textures through LoadTexture. A bad value is logged and skipped, so the rest of the material
 * still loads. The caches hold weak pointers, so they keep nothing alive, and a second table leads
 * from a material's address back to its path.
 */
#include "platform/render/MaterialLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonFile.h"
#include "platform/render/Shader.h"

namespace qv {

namespace {

constexpr const char* DEFAULT_SHADER = "Lit";
// Highest "queue" a file may ask for; larger numbers are refused, not clamped.
constexpr int MAX_QUEUE = 5000;

// ByFile is keyed by the normalised file, PathOf by the material's address. An expired ByFile
// entry stays until the next load of that file, while a PathOf entry goes when its material is
// released.
struct MaterialCache {
    std::map<std::string, std::weak_ptr<Material>> ByFile;
    // Which path each loaded material came from, so renderers can write their materials back.
    std::map<const Material*, std::string> PathOf;
};

// Kept for the whole run (never destroyed), since materials held by other statics are released after
// static destruction has begun.
MaterialCache& Materials() {
    static MaterialCache* cache = new MaterialCache;
    return *cache;
}

// Allocated once and never destroyed, like the material cache, so it can still be used while
// statics are being torn down.
std::map<std::string, std::weak_ptr<Texture>>& Textures() {
    static auto* cache = new std::map<std::string, std::weak_ptr<Texture>>;
    return *cache;
}

// The size test must come first: with a longer suffix the unsigned subtraction would wrap to a
// huge position.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives -1 for a character that is not a hex digit, which callers test before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success, so a caller's default survives a failure. The limit lies just under
// the largest float, about 3.4e38, so the cast cannot overflow to infinity.
bool FiniteNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
bool ParseColor(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.size() != 7 && text.size() != 9) return false;
        if (text[0] != '#') return false;
        float channels[4] = {0, 0, 0, 1};
        // Runs three times for 7 characters and four times for 9. "#FF8000" gives 1, 128/255
        // (about 0.502) and 0, and alpha keeps its preset 1.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha is preset to 1, so a list of three numbers gives an opaque colour.
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); ++i)
            if (!FiniteNumber(value[i], channels[i])) return false;
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    return false;
}

// Short lists are filled up with zeros: [1, 0.5] becomes (1, 0.5, 0, 0). An empty list is refused,
// and out is written only once every number has passed.
bool ParseVector(const nlohmann::json& value, Vector4& out) {
    if (!value.is_array() || value.empty() || value.size() > 4) return false;
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < value.size(); ++i)
        if (!FiniteNumber(value[i], v[i])) return false;
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

// A named table ("floats", "colors", ...): every entry handed to `apply`, which says whether it was usable.
template <class Apply>
void ReadTable(const nlohmann::json& data, const char* key, const std::string& source, const char* expected,
               Apply apply) {
    // Tables are optional, so a missing one returns without a log line.
    const auto it = data.find(key);
    if (it == data.end()) return;
    if (!it->is_object()) {
        Log::Warning("Material " + source + ": \"" + key + "\" is " + JsonKindName(*it) +
                     ", expected an object of names; left out");
        return;
    }
    for (const auto& [name, value] : it->items()) {
        if (name.empty()) {
            Log::Warning("Material " + source + ": \"" + key + "\" has an empty name; left out");
            continue;
        }
        // A refused entry is never stored in the material, and the entries after it are still
        // read.
        if (!apply(name, value))
            Log::Warning("Material " + source + ": " + key + "/" + JsonPointerToken(name) + " is not " + expected +
                         "; left at the shader's default");
    }
}

}  // namespace

std::string MaterialFilePath(const std::string& path) {
    std::string relative = "materials/" + path;
    if (!EndsWith(relative, ".json")) relative += ".json";
    // Normalising makes spellings such as "a/../Grass" and "Grass" share one cache key. It works
    // on the text alone and does not look at the disk.
    return std::filesystem::path(AssetFilePath(relative)).lexically_normal().string();
}

// The shader is settled before anything else because the keyword check and the queue message below
// ask the material for it. Problems inside the data are logged and passed over, so a material
// comes back whatever the values are.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& data, const std::string& source) {
    std::shared_ptr<Shader> shader;
    std::string shaderName = DEFAULT_SHADER;
    if (const auto it = data.find("shader"); it != data.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            shaderName = it->get<std::string>();
        else
            Log::Warning("Material " + source + ": \"shader\" is " + JsonKindName(*it) + ", expected a shader name; using " +
                         DEFAULT_SHADER);
    }
    shader = Shader::Find(shaderName);
    // The second lookup is skipped when the default itself was asked for, as it would only repeat
    // the first. If no shader is found at all, the Material constructor puts in the error shader.
    if ((!shader || shader->IsErrorShader()) && shaderName != DEFAULT_SHADER) {
        Log::Warning("Material " + source + ": shader \"" + shaderName + "\" is not usable; using " + DEFAULT_SHADER);
        shader = Shader::Find(DEFAULT_SHADER);
    }
    auto material = std::make_shared<Material>(shader, source);

    // Keys outside this list only cause a warning, which makes a misspelt key visible in the log.
    // A new key has to be added here as well as read below.
    static const char* const KNOWN[] = {"shader", "color", "textures", "floats", "colors", "vectors", "keywords", "queue"};
    for (const auto& [key, value] : data.items()) {
        if (std::find_if(std::begin(KNOWN), std::end(KNOWN), [&](const char* k) { return key == k; }) == std::end(KNOWN))
            Log::Warning("Material " + source + ": unknown key \"" + key + "\" is ignored");
    }

    if (const auto it = data.find("color"); it != data.end()) {
        Color color;
        // On failure "_Color" stays unset, and Material::GetColor answers white for it.
        if (ParseColor(*it, color))
            material->SetColor(color);
        else
            Log::Warning("Material " + source + ": \"color\" is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]); "
                         "using white");
    }
    ReadTable(data, "textures", source, "a texture path", [&](const std::string& name, const nlohmann::json& value) {
        if (!value.is_string() || value.get<std::string>().empty()) return false;
        material->SetTexture(name, LoadTexture(value.get<std::string>()));
        return true;
    });
    ReadTable(data, "floats", source, "a finite number", [&](const std::string& name, const nlohmann::json& value) {
        float f = 0.0f;
        if (!FiniteNumber(value, f)) return false;
        material->SetFloat(name, f);
        return true;
    });
    // Read after "color", so a "_Color" entry in this table replaces the main colour set above.
    ReadTable(data, "colors", source, "a colour", [&](const std::string& name, const nlohmann::json& value) {
        Color c;
        if (!ParseColor(value, c)) return false;
        material->SetColor(name, c);
        return true;
    });
    ReadTable(data, "vectors", source, "1 to 4 finite numbers", [&](const std::string& name, const nlohmann::json& value) {
        Vector4 v;
        if (!ParseVector(value, v)) return false;
        material->SetVector(name, v);
        return true;
    });
    if (const auto it = data.find("keywords"); it != data.end()) {
        if (!it->is_array()) {
            Log::Warning("Material " + source + ": \"keywords\" is " + JsonKindName(*it) + ", expected a list of names; left out");
        } else {
            // Checked against the shader in use, which may be the fallback, so keywords meant for
            // an unusable shader are dropped with a warning.
            const std::vector<std::string>& known = material->GetShader()->Keywords();
            for (const auto& keyword : *it) {
                if (!keyword.is_string() || keyword.get<std::string>().empty()) {
                    Log::Warning("Material " + source + ": a keyword is " + JsonKindName(keyword) + ", expected a name; left out");
                    continue;
                }
                const std::string name = keyword.get<std::string>();
                if (std::find(known.begin(), known.end(), name) == known.end()) {
                    Log::Warning("Material " + source + ": shader " + material->GetShader()->Name() + " has no keyword " +
                                 name + "; left out");
                    continue;
                }
                material->EnableKeyword(name);
            }
        }
    }
    if (const auto it = data.find("queue"); it != data.end()) {
        // The range is tested as long long before the cast to int, so a huge number cannot wrap
        // into range. 0 is a real queue, since only negative values mean the shader's own, and
        // 3000.0 is refused because it is not stored as an integer.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= MAX_QUEUE)
            material->SetRenderQueue(static_cast<int>(it->get<long long>()));
        else
            Log::Warning("Material " + source + ": \"queue\" is not a whole number from 0 to " + std::to_string(MAX_QUEUE) +
                         "; using the shader's queue " + std::to_string(material->GetShader()->Queue()));
    }
    return material;
}

// Null is returned for an empty path, an unreadable file or a file that is not an object. Such
// failures are not cached, so the next call tries the file again.
std::shared_ptr<Material> LoadMaterial(const std::string& path) {
    if (path.empty()) {
        Log::Error("Material: an empty path");
        return nullptr;
    }
    const std::string file = MaterialFilePath(path);
    MaterialCache& cache = Materials();
    if (const auto cached = cache.ByFile.find(file); cached != cache.ByFile.end()) {
        // lock fails once the last holder has let go; the stale entry is then dropped and the file
        // read afresh.
        if (std::shared_ptr<Material> alive = cached->second.lock()) return alive;
        cache.ByFile.erase(cached);
    }
    nlohmann::json data;
    std::string error;
    if (!ReadJsonFile(file, data, error)) {
        Log::Error("Material " + error);
        return nullptr;
    }
    if (!data.is_object()) {
        Log::Error("Material " + file + ": expected an object {\"shader\": ..., ...}, got " + JsonKindName(data));
        return nullptr;
    }
    // The full file name serves as the source in log lines, and the short path then replaces it as
    // the material's name.
    std::shared_ptr<Material> loaded = MaterialFromJson(data, file);
    loaded->SetName(path);
    // The deleter forgets the reverse entry, so a later material at the same address is not taken for it.
    const Material* key = loaded.get();
    // This second pointer has its own count, and its deleter holds the first one, which owns the
    // object. The address is forgotten before the object is released, while no other material can
    // occupy it. The lambda is mutable because reset changes its captured copy.
    std::shared_ptr<Material> material(loaded.get(), [loaded, key](Material*) mutable {
        Materials().PathOf.erase(key);
        loaded.reset();
    });
    cache.ByFile[file] = material;
    // Keeps the path as the first caller wrote it: after loading "Grass", a request for
    // "Grass.json" returns the same material and its path still reads "Grass".
    cache.PathOf[key] = path;
    return material;
}

// Compares addresses only and never reads through the pointer. A copied material has another
// address and is therefore not found.
std::string MaterialAssetPath(const Material* material) {
    if (material == nullptr) return "";
    const MaterialCache& cache = Materials();
    const auto it = cache.PathOf.find(material);
    return it == cache.PathOf.end() ? "" : it->second;
}

// Gives a texture on every route, with white for an empty path, so callers can set the result
// directly.
std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    if (path.empty()) {
        Log::Error("Texture: an empty path; using white");
        return Texture::White();
    }
    const std::string file = std::filesystem::path(AssetFilePath(path)).lexically_normal().string();
    auto& cache = Textures();
    if (const auto cached = cache.find(file); cached != cache.end()) {
        if (std::shared_ptr<Texture> alive = cached->second.lock()) return alive;
        cache.erase(cached);
    }
    std::shared_ptr<Texture> texture = Texture::Load(file);
    // Only valid textures are remembered, so a file that was missing is tried again on the next
    // call.
    if (texture->IsValid()) cache[file] = texture;
    return texture;
}

}  // namespace qv
