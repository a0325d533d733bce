/*
 * Keeps a shader and one map of named values per type, and answers an unset name with a default
 * instead of an error.
 */
#include "platform/render/Material.h"

namespace qv {

Material::Material(std::shared_ptr<Shader> shader, std::string name) : _name(std::move(name)) {
    SetShader(std::move(shader));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // RenderQueue reads the shader without a null test, so null is replaced here, on the path the
    // constructor takes too.
    _shader = shader ? std::move(shader) : Shader::ErrorShader();
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    if (it != _colors.end()) return it->second;
    return name == "_Color" ? Color::White() : Color(0, 0, 0, 0);
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vector4() : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Null removes the entry rather than storing it, since HasProperty counts entries and would
    // report a stored null as present.
    if (texture) _textures[name] = std::move(texture);
    else _textures.erase(name);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    // The maps are separate, so one name may hold a float and a colour at once.
    return _floats.count(name) != 0 || _colors.count(name) != 0 || _vectors.count(name) != 0 ||
           _textures.count(name) != 0;
}

}  // namespace qv
