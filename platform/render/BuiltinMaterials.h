#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace qv {

// The looks that lines, particles and projectors have before a material is set, made on first use
// from the shader folder's Line, Particle and Decal shaders.
class BuiltinMaterials {
public:
    static std::shared_ptr<Material> Line();
    static std::shared_ptr<Material> Particle();
    static std::shared_ptr<Material> Decal();
    // A white disc with a soft edge: the default particle and decal picture.
    static std::shared_ptr<Texture> SoftDot();
};

}  // namespace qv
