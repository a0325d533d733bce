#include "platform/render/Shader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"

namespace qv {

namespace {

struct Globals {
    std::map<std::string, float> Floats;
    std::map<std::string, Color> Colors;
    std::map<std::string, Vector4> Vectors;
    std::set<std::string> Keywords;
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

// Used by Find until SetDirectory replaces it; relative, so it depends on the working directory.
std::string& ShaderDirectory() {
    static std::string directory = "assets/shaders";
    return directory;
}

// Keyed by the name given to Find, without the folder, which is why a change of folder has to
// empty it.
std::unordered_map<std::string, std::shared_ptr<Shader>>& FindCache() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}

// Uses just positions and two matrices, with no include, texture or keyword, so it depends on no
// file.
const char* ERROR_SHADER_SOURCE = R"(
#ifdef VERTEX
layout(location = 0) in vec3 qv_Position;
uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_WorldToClip;
void main() { gl_Position = qv_WorldToClip * qv_ObjectToWorld * vec4(qv_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 qv_FragColor;
void main() { qv_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// Binary mode leaves carriage returns in the text; Expand strips them. On failure `text` is left
// as it was.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

struct ParseState {
    std::string Output;
    std::vector<std::string> Keywords;
    int Queue = Shader::QUEUE_GEOMETRY;
    bool QueueSet = false;
    BlendMode Blend = BlendMode::Off;
    bool ZWrite = true;
    bool ZWriteSet = false;
    CullMode Cull = CullMode::Back;
    bool DepthOffset = false;
};

// Expands includes and reads the engine pragmas; returns an error text, empty on success.
std::string Expand(const std::string& text, const std::string& where, const std::string& includeDirectory,
                   int depth, ParseState& state) {
    // The shader itself has depth 0, so eight levels of includes pass. This also ends a file that
    // includes itself, which would otherwise recurse without end.
    if (depth > 8) return "includes nest deeper than 8 files";
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        const std::string at = where + ":" + std::to_string(lineNumber) + ": ";
        if (!words.empty() && words[0] == "#include") {
            // Three characters are the least for a quoted name: "" has two and is refused. A name
            // with a space splits into more than two words and is refused as well.
            if (words.size() != 2 || words[1].size() < 3 || words[1].front() != '"' || words[1].back() != '"') {
                return at + "an include names one file in quotes";
            }
            const std::string file = words[1].substr(1, words[1].size() - 2);
            // Nested includes are also looked up in the top shader's folder, not relative to the
            // file that names them.
            const std::string path = includeDirectory.empty() ? file : includeDirectory + "/" + file;
            std::string included;
            if (!ReadFile(path, included)) return at + "cannot read the included file '" + path + "'";
            // The included text goes straight into state.Output at this point, so the order of the
            // output is the order of reading.
            const std::string error = Expand(included, path, includeDirectory, depth + 1, state);
            if (!error.empty()) return error;
            continue;
        }
        if (words.size() >= 2 && words[0] == "#pragma") {
            const std::string& what = words[1];
            const bool oneValue = words.size() == 3;
            if (what == "keywords") {
                for (size_t i = 2; i < words.size(); ++i) {
                    // Keeps the order of first mention and drops repeats, which matter because
                    // several included files may declare the same keyword.
                    if (std::find(state.Keywords.begin(), state.Keywords.end(), words[i]) == state.Keywords.end())
                        state.Keywords.push_back(words[i]);
                }
            } else if (what == "queue") {
                int queue = 0;
                const char* begin = oneValue ? words[2].data() : nullptr;
                const char* end = oneValue ? words[2].data() + words[2].size() : nullptr;
                // The whole word has to be digits: for "3000x" from_chars stops at the x, short of
                // `end`, and the line is refused. Without exactly one value the first test
                // short-circuits, so the null pointers are not parsed.
                if (!oneValue || std::from_chars(begin, end, queue).ptr != end || queue < 0 || queue > 5000)
                    return at + "a queue is one whole number from 0 to 5000";
                state.Queue = queue;
                state.QueueSet = true;
            } else if (what == "blend") {
                if (oneValue && words[2] == "off") state.Blend = BlendMode::Off;
                else if (oneValue && words[2] == "alpha") state.Blend = BlendMode::Alpha;
                else if (oneValue && words[2] == "additive") state.Blend = BlendMode::Additive;
                else return at + "blend is off, alpha or additive";
            } else if (what == "zwrite") {
                if (oneValue && (words[2] == "on" || words[2] == "off")) state.ZWrite = words[2] == "on";
                else return at + "zwrite is on or off";
                state.ZWriteSet = true;
            } else if (what == "cull") {
                if (oneValue && words[2] == "back") state.Cull = CullMode::Back;
                else if (oneValue && words[2] == "off") state.Cull = CullMode::Off;
                else return at + "cull is back or off";
            } else if (what == "offset") {
                state.DepthOffset = true;
            } else {
                state.Output += line + "\n";
                continue;
            }
            // Blank lines keep the driver's line numbers in step with the file.
            state.Output += "\n";
            continue;
        }
        state.Output += line + "\n";
    }
    return "";
}

// Matches a line of exactly the two words, so "#ifdef VERTEX" counts however it is indented, but
// "#if defined(VERTEX)" does not. It runs on the expanded text, so a stage may come from an
// include.
bool HasStage(const std::string& source, const char* stage) {
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> words = Words(line);
        if (words.size() == 2 && words[0] == "#ifdef" && words[1] == stage) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Shader> Shader::ErrorShader() {
    // Built once and shared by all failures, so its fields must not be changed for one caller.
    // Plain `new` is used because the private constructor is out of make_shared's reach.
    static std::shared_ptr<Shader> error = [] {
        std::shared_ptr<Shader> shader(new Shader());
        shader->_name = "error";
        shader->_origin = "built-in error shader";
        shader->_source = ERROR_SHADER_SOURCE;
        shader->_isError = true;
        return shader;
    }();
    return error;
}

std::shared_ptr<Shader> Shader::FromSource(const std::string& name, const std::string& source,
                                           const std::string& includeDirectory) {
    ParseState state;
    std::string error = Expand(source, name, includeDirectory, 0, state);
    // Each check runs only while `error` is empty, so the first problem found is the one logged.
    if (error.empty() && !HasStage(state.Output, "VERTEX")) error = "no '#ifdef VERTEX' stage";
    if (error.empty() && !HasStage(state.Output, "FRAGMENT")) error = "no '#ifdef FRAGMENT' stage";
    if (!error.empty()) {
        Log::Error("shader '" + name + "' is malformed: " + error + "; drawing with the error shader");
        return ErrorShader();
    }
    std::shared_ptr<Shader> shader(new Shader());
    shader->_name = name;
    shader->_origin = name;
    shader->_source = std::move(state.Output);
    shader->_keywords = std::move(state.Keywords);
    // Blended shaders belong with the transparent draws unless they say otherwise.
    shader->_queue = state.QueueSet ? state.Queue : (state.Blend != BlendMode::Off ? QUEUE_TRANSPARENT : QUEUE_GEOMETRY);
    shader->_blend = state.Blend;
    shader->_zwrite = state.ZWriteSet ? state.ZWrite : state.Blend == BlendMode::Off;
    shader->_cull = state.Cull;
    shader->_depthOffset = state.DepthOffset;
    return shader;
}

std::shared_ptr<Shader> Shader::Load(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("shader '" + path + "' cannot be read (missing or unreadable); drawing with the error shader");
        return ErrorShader();
    }
    // "a/b/Lit.glsl" gives the folder "a/b", where its includes are looked up, and the name "Lit".
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 5 && name.ends_with(".glsl")) name.resize(name.size() - 5);
    // The full path goes in as the name so that log messages and Origin() carry it; the short name
    // is set afterwards. The error shader is skipped there because it is shared.
    std::shared_ptr<Shader> shader = FromSource(path, text, folder);
    if (!shader->_isError) shader->_name = name;
    return shader;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& cache = FindCache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Shader> shader = Load(ShaderDirectory() + "/" + name + ".glsl");
    // The error shader is cached too, so a name that failed is not read again until SetDirectory
    // clears the cache.
    cache[name] = shader;
    return shader;
}

void Shader::SetDirectory(std::string directory) {
    ShaderDirectory() = std::move(directory);
    // Shaders already handed out live on through their shared pointers.
    FindCache().clear();
}

const std::string& Shader::Directory() { return ShaderDirectory(); }

// Keywords the shader does not declare are ignored. If it declares SCROLL and FOG, the material
// enables SCROLL and the globals hold FOG and RAIN, the result is FOG, SCROLL. Sorting makes the
// result independent of the order of declaration.
std::vector<std::string> Shader::ActiveKeywords(const std::set<std::string>& materialKeywords) const {
    std::vector<std::string> active;
    const auto& global = TheGlobals().Keywords;
    for (const std::string& keyword : _keywords) {
        if (materialKeywords.count(keyword) != 0 || global.count(keyword) != 0) active.push_back(keyword);
    }
    std::sort(active.begin(), active.end());
    return active;
}

void Shader::SetGlobalFloat(const std::string& name, float value) { TheGlobals().Floats[name] = value; }
void Shader::SetGlobalColor(const std::string& name, Color value) { TheGlobals().Colors[name] = value; }
void Shader::SetGlobalVector(const std::string& name, Vector4 value) { TheGlobals().Vectors[name] = value; }

// Uses find and not [], so that reading an unset name gives zero without adding an entry that
// GlobalFloats would then show.
float Shader::GetGlobalFloat(const std::string& name) {
    auto it = TheGlobals().Floats.find(name);
    return it == TheGlobals().Floats.end() ? 0.0f : it->second;
}

Color Shader::GetGlobalColor(const std::string& name) {
    auto it = TheGlobals().Colors.find(name);
    return it == TheGlobals().Colors.end() ? Color(0, 0, 0, 0) : it->second;
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    auto it = TheGlobals().Vectors.find(name);
    return it == TheGlobals().Vectors.end() ? Vector4() : it->second;
}

// A set does not count: one DisableKeyword undoes any number of EnableKeyword calls.
void Shader::EnableKeyword(const std::string& keyword) { TheGlobals().Keywords.insert(keyword); }
void Shader::DisableKeyword(const std::string& keyword) { TheGlobals().Keywords.erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return TheGlobals().Keywords.count(keyword) != 0; }
const std::map<std::string, float>& Shader::GlobalFloats() { return TheGlobals().Floats; }
const std::map<std::string, Color>& Shader::GlobalColors() { return TheGlobals().Colors; }
const std::map<std::string, Vector4>& Shader::GlobalVectors() { return TheGlobals().Vectors; }
const std::set<std::string>& Shader::GlobalKeywords() { return TheGlobals().Keywords; }

// Assigns into the same object, so references from GlobalFloats and its siblings stay valid and
// see empty containers.
void Shader::ResetGlobals() { TheGlobals() = Globals(); }

}  // namespace qv
