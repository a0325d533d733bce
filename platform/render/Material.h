#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace qv {

// What a surface looks like: a shader and the values it reads. Each named value becomes the uniform of
// the same name. The main colour is "_Color" and the main texture "_MainTex". Copying a material gives
// an independent copy (what a renderer hands out as its own material).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = "material");

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    // A null shader is taken as the error shader.
    void SetShader(std::shared_ptr<Shader> shader);

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color value) { _colors[name] = value; }
    // White for "_Color" when unset, else clear black.
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value) { _vectors[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }

    // The shader's queue until one is set; 3000 and above draws as transparent, back to front.
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->Queue(); }
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { _renderQueue = queue < 0 ? -1 : queue; }

    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, Color>& Colors() const { return _colors; }
    const std::map<std::string, Vector4>& Vectors() const { return _vectors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return _textures; }

private:
    std::string _name;
    std::shared_ptr<Shader> _shader;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    std::set<std::string> _keywords;
    int _renderQueue = -1;
};

}  // namespace qv
