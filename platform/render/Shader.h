#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderResource.h"

namespace qv {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Off };

// A GLSL program in one file: the vertex stage inside `#ifdef VERTEX`, the fragment stage inside
// `#ifdef FRAGMENT`. Header lines tell the renderer how to draw it:
//   #pragma keywords WATER_WAVES SCROLL_WATER    keywords that select variants (each becomes a #define)
//   #pragma queue 3000                           default render queue of its materials
//   #pragma blend off|alpha|additive, #pragma zwrite on|off, #pragma cull back|off, #pragma offset
//   #include "Common.glsl"                       text of another file of the same folder
class Shader : public RenderResource {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_TRANSPARENT = 3000;

    // From a file. A missing or malformed file logs its path and the reason and gives the error shader.
    static std::shared_ptr<Shader> Load(const std::string& path);
    // By name from the shader folder ("Lit" is <folder>/Lit.glsl), loaded once and kept.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Where Find looks; set by the application from its assets folder. Clears Find's cache.
    static void SetDirectory(std::string directory);
    static const std::string& Directory();
    // Flat magenta: drawn instead of a shader that cannot be read or compiled.
    static std::shared_ptr<Shader> ErrorShader();
    // Builds a shader from text (tests, built-ins). Returns the error shader when the text is malformed.
    static std::shared_ptr<Shader> FromSource(const std::string& name, const std::string& source,
                                              const std::string& includeDirectory = "");

    const std::string& Name() const { return _name; }
    // The file it came from, or its name for built-ins; named in compile errors.
    const std::string& Origin() const { return _origin; }
    // Source with includes expanded and the engine pragmas blanked out.
    const std::string& Source() const { return _source; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    int Queue() const { return _queue; }
    BlendMode Blend() const { return _blend; }
    bool ZWrite() const { return _zwrite; }
    CullMode Cull() const { return _cull; }
    bool DepthOffset() const { return _depthOffset; }
    bool IsErrorShader() const { return _isError; }

    // The variant keywords: the shader's keywords that the material or the global set enables, sorted.
    std::vector<std::string> ActiveKeywords(const std::set<std::string>& materialKeywords) const;

    // Global values every shader can read (e.g. "_GAME_TIME") and global keywords.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalColor(const std::string& name, Color value);
    static void SetGlobalVector(const std::string& name, Vector4 value);
    static float GetGlobalFloat(const std::string& name);
    static Color GetGlobalColor(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    static const std::map<std::string, float>& GlobalFloats();
    static const std::map<std::string, Color>& GlobalColors();
    static const std::map<std::string, Vector4>& GlobalVectors();
    static const std::set<std::string>& GlobalKeywords();
    // Drops every global value and keyword (tests, engine reset).
    static void ResetGlobals();

private:
    Shader() = default;

    std::string _name;
    std::string _origin;
    std::string _source;
    std::vector<std::string> _keywords;
    int _queue = QUEUE_GEOMETRY;
    BlendMode _blend = BlendMode::Off;
    bool _zwrite = true;
    CullMode _cull = CullMode::Back;
    bool _depthOffset = false;
    bool _isError = false;
};

}  // namespace qv
