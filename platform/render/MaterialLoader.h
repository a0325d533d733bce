#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/ResourceRef.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace qv {

// Material files: assets/materials/<path>.json, one object:
//   {"shader": "Lit", "color": "#FFFFFFFF", "textures": {"_MainTex": "terrain/atlas.png"},
//    "floats": {"_Glossiness": 0.2}, "colors": {"_ShallowColor": "#3FA7D6FF"},
//    "vectors": {"_Wave": [1, 0, 0.5, 0]}, "keywords": ["WATER_WAVES"], "queue": 3000}
// Every key may be left out. Colours are "#RRGGBB" / "#RRGGBBAA" or [r, g, b(, a)] in 0..1; vectors
// take 1 to 4 numbers (the rest 0); texture paths are under the assets folder.

// The file behind a material path: "Grass" and "Grass.json" are assets/materials/Grass.json.
std::string MaterialFilePath(const std::string& path);

// Shared by path for as long as someone holds it. A missing, unreadable or non-object file gives null
// with one log line; a bad value inside gives a warning naming the file and key and its default.
std::shared_ptr<Material> LoadMaterial(const std::string& path);

// Builds a material from a parsed file; `source` names it in log lines. Never null.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& data, const std::string& source);

// The material path a loaded material came from; empty for one made in code (or a copy).
std::string MaterialAssetPath(const Material* material);

// A texture under the assets folder ("terrain/atlas.png"), shared by path while someone holds it. A
// missing or unreadable file logs and gives a white stand-in (IsValid() false), which is not cached.
std::shared_ptr<Texture> LoadTexture(const std::string& path);

template <>
struct ResourceLoader<Material> {
    static std::shared_ptr<Material> Load(const std::string& path) { return LoadMaterial(path); }
};

template <>
struct ResourceLoader<Texture> {
    static std::shared_ptr<Texture> Load(const std::string& path) { return LoadTexture(path); }
};

}  // namespace qv
