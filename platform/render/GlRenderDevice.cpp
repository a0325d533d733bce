/*
 * Turns views and draw lists into OpenGL calls, keeping GPU copies of meshes, textures and shader
 * variants in caches keyed by resource id. DrawView fills the caches on demand: for each item it
 * finds the program and the mesh, sets state and uniforms, and draws. A cached mesh or texture is
 * sent again when its stored version differs from the resource's. Release notices only queue ids;
 * BeginFrame frees them before the frame's views are drawn, and also records the size that
 * ReadFrame uses. EndFrame empties GL's error queue.
 */
#include "platform/render/GlRenderDevice.h"

#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlHandle.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace qv {

namespace {

// The sum of the attribute sizes in Upload and the length of its per-vertex value array: 16
// floats, so a stride of 64 bytes. A new channel has to change all three together.
constexpr int FLOATS_PER_VERTEX = 16;  // position 3, normal 3, uv 2, tangent 4, colour 4

// A set Vao, not Version, tells Upload that the GL objects exist, so a mesh whose version is 0 is
// still uploaded the first time.
struct GpuMesh {
    GlVertexArray Vao;
    GlBuffer Vertices;
    GlBuffer Indices;
    uint64_t Version = 0;
    std::vector<std::pair<size_t, size_t>> SubMeshes;  // first index, index count
};

struct GpuTexture {
    GlTexture Name;
    uint64_t Version = 0;
};

// A failed variant stays in the cache with an empty Program, so it is built and logged once
// instead of at each draw.
struct GpuProgram {
    GlProgram Program;
    bool Failed = false;
    std::unordered_map<std::string, GLint> Locations;
    std::vector<std::pair<std::string, GLint>> Samplers;  // uniform name, texture unit
};

// Orders variants by shader, then by keyword string, as std::map needs. Keyword order counts: "A
// B" and "B A" are two entries.
struct ProgramKey {
    uint64_t ShaderId;
    std::string Variant;
    bool operator<(const ProgramKey& o) const {
        return ShaderId != o.ShaderId ? ShaderId < o.ShaderId : Variant < o.Variant;
    }
};

std::string JoinKeywords(const std::vector<std::string>& keywords) {
    std::string joined;
    for (const std::string& k : keywords) joined += (joined.empty() ? "" : " ") + k;
    return joined;
}

// Returns an empty handle on failure and puts the reason in `error`. The handle owns the shader
// object from the start, so the early return deletes it.
GlShaderObject CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GlShaderObject shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.Get(), 1, &text, nullptr);
    glCompileShader(shader.Get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader.Get(), GL_INFO_LOG_LENGTH, &length);
        // Keeps at least one byte so that data() has room even when the driver reports no log. The
        // length GL reports includes the terminating zero, which the loop below strips with any
        // trailing newlines.
        std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader.Get(), length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log;
        return GlShaderObject();
    }
    return shader;
}

// Builds one variant; on failure `error` holds the driver's words.
GpuProgram BuildProgram(const Shader& shader, const std::vector<std::string>& keywords, std::string& error) {
    // GLSL wants #version ahead of everything else, so the defines go after it. The #line
    // directive then restarts the count, so that line numbers in driver messages refer to the
    // shader's own source however many keywords precede it.
    std::string defines;
    for (const std::string& k : keywords) defines += "#define " + k + "\n";
    const std::string head = "#version 330 core\n";
    const std::string vertexSource = head + "#define VERTEX\n" + defines + "#line 1\n" + shader.Source();
    const std::string fragmentSource = head + "#define FRAGMENT\n" + defines + "#line 1\n" + shader.Source();

    GpuProgram result;
    GlShaderObject vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) {
        result.Failed = true;
        return result;
    }
    GlShaderObject fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        result.Failed = true;
        return result;
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.Get(), vertex.Get());
    glAttachShader(program.Get(), fragment.Get());
    // This binding takes effect only at link time, so it has to come before glLinkProgram.
    glBindFragDataLocation(program.Get(), 0, "qv_FragColor");
    glLinkProgram(program.Get());
    // A shader object that is still attached is only marked for deletion; detaching lets the two
    // handles really free theirs when this function returns.
    glDetachShader(program.Get(), vertex.Get());
    glDetachShader(program.Get(), fragment.Get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.Get(), GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program.Get(), length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        error = "link: " + log;
        result.Failed = true;
        return result;
    }
    // Every sampler gets a fixed unit, so that binding a material's textures is one pass over the list.
    glUseProgram(program.Get());
    GLint count = 0;
    glGetProgramiv(program.Get(), GL_ACTIVE_UNIFORMS, &count);
    GLint unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.Get(), static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        // Units are numbered over the samplers alone: uniforms in the order matrix, sampler,
        // vector, sampler give units 0 and 1. glUniform1i writes to the program in use, hence the
        // glUseProgram above.
        if (type != GL_SAMPLER_2D) continue;
        const GLint location = glGetUniformLocation(program.Get(), name);
        glUniform1i(location, unit);
        result.Samplers.emplace_back(std::string(name, static_cast<size_t>(length)), unit);
        ++unit;
    }
    glUseProgram(0);
    // Moved in last, so the failure returns above leave result.Program empty and the handle
    // deletes the unlinked program.
    result.Program = std::move(program);
    return result;
}

// Writes the upper 3x3 column by column, the layout glUniformMatrix3fv takes without transposing:
// row 1 of column 2 lands in out[7].
void Matrix3FromModel(const Matrix4x4& model, float out[9]) {
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    Matrix4x4 normal = model;
    // A scale of (2, 1, 1) gives normals a scale of (0.5, 1, 1). A model flattened to zero along
    // an axis has determinant 0 and no inverse, so its own matrix is used instead.
    if (std::fabs(model.Determinant()) > 1e-12f) normal = model.Inverse().Transpose();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = normal(row, col);
}

}  // namespace

// Meshes, Textures and Programs are node-based maps, so the pointers that Upload and ProgramFor
// hand out survive later insertions. Entries are erased only in FreeReleased, which therefore must
// not run while such a pointer is in use.
struct GlRenderDevice::Impl {
    std::unordered_map<uint64_t, GpuMesh> Meshes;
    std::unordered_map<uint64_t, GpuTexture> Textures;
    std::map<ProgramKey, GpuProgram> Programs;
    std::vector<uint64_t> Released;
    GlTexture WhiteTexture;
    int FailedVariants = 0;
    int LoggedGlErrors = 0;

    // A notice doesn't say what kind of resource died, so each id is tried in all three caches;
    // erasing an absent id does nothing. This relies on an id never being shared between a mesh, a
    // texture and a shader.
    void FreeReleased() {
        for (uint64_t id : Released) {
            Meshes.erase(id);
            Textures.erase(id);
            // One shader can have many variants under different keys, so the whole map is scanned.
            // erase returns the next entry, which keeps the loop valid.
            for (auto it = Programs.begin(); it != Programs.end();) {
                if (it->first.ShaderId == id) it = Programs.erase(it);
                else ++it;
            }
        }
        Released.clear();
    }

    // Returns the up-to-date GPU copy. The vertex array is left bound only when something was
    // uploaded, so the caller binds it itself before drawing.
    const GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh& gpu = Meshes[mesh.ResourceId()];
        if (gpu.Vao && gpu.Version == mesh.Version()) return &gpu;
        if (!gpu.Vao) {
            GLuint names[2] = {0, 0};
            GLuint vao = 0;
            glGenVertexArrays(1, &vao);
            glGenBuffers(2, names);
            gpu.Vao = GlVertexArray(vao);
            gpu.Vertices = GlBuffer(names[0]);
            gpu.Indices = GlBuffer(names[1]);
            // The vertex array must be bound first: it records the index buffer binding and the
            // attribute layout that follow.
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, names[0]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
            const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
            const GLint sizes[5] = {3, 3, 2, 4, 4};
            size_t offset = 0;
            for (GLuint attribute = 0; attribute < 5; ++attribute) {
                glEnableVertexAttribArray(attribute);
                // Offsets come out as 0, 3, 6, 8 and 12 floats, that is 0, 12, 24, 32 and 48
                // bytes. The order must match the `values` array below.
                glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offset * sizeof(float)));
                offset += static_cast<size_t>(sizes[attribute]);
            }
        } else {
            // Binding the vertex array brings its index buffer back with it, but GL_ARRAY_BUFFER
            // is not part of that state and has to be bound separately.
            glBindVertexArray(gpu.Vao.Get());
            glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices.Get());
        }
        // Missing channels get neutral values so that every shader can read every attribute.
        const size_t n = mesh.VertexCount();
        std::vector<float> data(n * FLOATS_PER_VERTEX);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * FLOATS_PER_VERTEX];
            const Vector3& p = mesh.Vertices()[i];
            // A channel that is not empty is read at every vertex index, so it must have an entry
            // for each vertex.
            const Vector3 nrm = mesh.Normals().empty() ? Vector3::Up() : mesh.Normals()[i];
            const Vector2 uv = mesh.Uv().empty() ? Vector2() : mesh.Uv()[i];
            const Vector4 t = mesh.Tangents().empty() ? Vector4(1, 0, 0, 1) : mesh.Tangents()[i];
            const Color c = mesh.Colors().empty() ? Color::White() : mesh.Colors()[i];
            const float values[FLOATS_PER_VERTEX] = {p.x, p.y,  p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y,
                                                     t.x, t.y,  t.z, t.w,   c.r,   c.g,   c.b,  c.a};
            std::memcpy(v, values, sizeof(values));
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_DYNAMIC_DRAW);
        std::vector<uint32_t> indices;
        gpu.SubMeshes.clear();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& sub = mesh.SubMeshIndices(s);
            // Submeshes share one index buffer. With 6 and 3 indices the ranges are {0, 6} and {6,
            // 3}; the start is taken before this submesh's indices are appended.
            gpu.SubMeshes.emplace_back(indices.size(), sub.size());
            indices.insert(indices.end(), sub.begin(), sub.end());
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_DYNAMIC_DRAW);
        gpu.Version = mesh.Version();
        return &gpu;
    }

    // Binds the texture to the active unit only when it uploads, so callers bind the returned name
    // themselves.
    GLuint Upload(const Texture& texture) {
        GpuTexture& gpu = Textures[texture.ResourceId()];
        if (gpu.Name && gpu.Version == texture.Version()) return gpu.Name.Get();
        if (!gpu.Name) {
            GLuint name = 0;
            glGenTextures(1, &name);
            gpu.Name = GlTexture(name);
        }
        glBindTexture(GL_TEXTURE_2D, gpu.Name.Get());
        // GL's first row is v = 0, the bottom: the authored rows go in from the last.
        const int w = texture.Width(), h = texture.Height();
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> flipped(texture.Pixels().size());
        for (int y = 0; y < h; ++y) {
            // With a height of 4, row 0 of the copy takes authored row 3 and row 3 takes row 0.
            std::memcpy(&flipped[static_cast<size_t>(y) * rowBytes],
                        &texture.Pixels()[static_cast<size_t>(h - 1 - y) * rowBytes], rowBytes);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Wrap and filter are set only during an upload, so a change to either reaches GL only
        // when the texture's version changes too.
        const GLint wrap = texture.WrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // These starting values serve any filter other than Point and Trilinear: linear within a
        // mip level, without blending between levels.
        GLint minFilter = GL_LINEAR_MIPMAP_NEAREST, magFilter = GL_LINEAR;
        if (texture.Filter() == FilterMode::Point) {
            minFilter = GL_NEAREST;
            magFilter = GL_NEAREST;
        } else if (texture.Filter() == FilterMode::Trilinear) {
            minFilter = GL_LINEAR_MIPMAP_LINEAR;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        gpu.Version = texture.Version();
        return gpu.Name.Get();
    }

    // Both pointers are null when not even the error shader builds; DrawView then skips the item.
    struct Chosen {
        GpuProgram* Program = nullptr;
        const Shader* Drawn = nullptr;  // the error shader when the wanted one failed
    };

    // Finds or builds the variant and falls back to the error shader without keywords. The
    // recursion goes one level deep at most, because a failed error shader returns an empty
    // result.
    Chosen ProgramFor(const Shader& shader, const std::vector<std::string>& keywords) {
        ProgramKey key{shader.ResourceId(), JoinKeywords(keywords)};
        auto it = Programs.find(key);
        if (it == Programs.end()) {
            std::string error;
            GpuProgram program = BuildProgram(shader, keywords, error);
            if (program.Failed) {
                ++FailedVariants;
                Log::Error("shader '" + shader.Origin() + "'" +
                           (keywords.empty() ? std::string() : " with " + key.Variant) +
                           " does not compile: " + error + "; drawing with the error shader");
            }
            it = Programs.emplace(key, std::move(program)).first;
        }
        if (!it->second.Failed) return {&it->second, &shader};
        if (shader.IsErrorShader()) return {};
        return ProgramFor(*Shader::ErrorShader(), {});
    }

    // Also remembers -1 for names the program doesn't have. GL ignores uniform calls at location
    // -1, so DrawView can set each value without asking whether the shader uses it.
    static GLint Location(GpuProgram& program, const std::string& name) {
        auto it = program.Locations.find(name);
        if (it != program.Locations.end()) return it->second;
        const GLint location = glGetUniformLocation(program.Program.Get(), name.c_str());
        program.Locations.emplace(name, location);
        return location;
    }
};

GlRenderDevice::GlRenderDevice() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(std::string& error) {
    // epoxy_gl_version gives ten times the major version plus the minor one, so 3.3 reads as 33.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 core is needed (the current context offers " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    GLuint white = 0;
    glGenTextures(1, &white);
    device->_impl->WhiteTexture = GlTexture(white);
    // White leaves a colour multiplied by it unchanged, so a material without a texture keeps its
    // plain colour.
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The listener is registered by raw pointer, so the destructor has to take it off again.
    RenderResource::AddReleaseListener(device.get());
    return device;
}

// Members are destroyed after this body, so notices stop before the caches and their GL objects
// go.
GlRenderDevice::~GlRenderDevice() { RenderResource::RemoveReleaseListener(this); }

// Only records the id and makes no GL call; the deletion waits for FreeReleased.
void GlRenderDevice::OnResourceReleased(uint64_t id) { _impl->Released.push_back(id); }

int GlRenderDevice::FailedShaderVariants() const { return _impl->FailedVariants; }

void GlRenderDevice::BeginFrame(int width, int height) {
    _width = width;
    _height = height;
    _impl->FreeReleased();
}

void GlRenderDevice::DrawView(const RenderView& view, const DrawList& draws) {
    Impl& impl = *_impl;
    const Rect& r = view.Camera.PixelRect;
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    // The sizes are rounded first, so a view 0.4 pixels wide counts as empty and is skipped, its
    // clear included.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, which keeps one view's clear out of
    // its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear also obeys the write masks, so they are opened first; with depth writes off the
    // depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (view.Clear == ClearMode::SolidColor) {
        glClearColor(view.ClearColor.r, view.ClearColor.g, view.ClearColor.b, view.ClearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.Clear == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    // The projection keeps the world's clockwise fronts clockwise on screen.
    glFrontFace(GL_CW);

    const Matrix4x4 worldToClip = view.Camera.WorldToClip();
    // A disabled light is sent as black, so shaders need no separate case for it.
    const Vector3 lightColor = view.Light.Enabled
                                   ? Vector3(view.Light.LightColor.r, view.Light.LightColor.g, view.Light.LightColor.b) *
                                         view.Light.Intensity
                                   : Vector3::Zero();
    const Vector3 lightDirection = view.Light.Direction.Normalized();
    // Travels as the first component of qv_FogParams: 0 for no fog, 1 linear, 2 exponential, 3 for
    // any other mode.
    float fogMode = 0.0f;
    if (view.Fog.Enabled) {
        fogMode = view.Fog.Mode == FogMode::Linear ? 1.0f : (view.Fog.Mode == FogMode::Exponential ? 2.0f : 3.0f);
    }

    for (const DrawItem& item : draws.Items()) {
        if (item.MeshData == nullptr || item.MaterialData == nullptr) continue;
        const Material& material = *item.MaterialData;
        const Shader& shader = *material.GetShader();
        const Impl::Chosen chosen = impl.ProgramFor(shader, shader.ActiveKeywords(material.Keywords()));
        if (chosen.Program == nullptr) continue;
        const GpuMesh* mesh = impl.Upload(*item.MeshData);
        // The ranges are known only after the upload, so the submesh index is checked here and not
        // with the null checks above.
        if (item.SubMesh < 0 || static_cast<size_t>(item.SubMesh) >= mesh->SubMeshes.size()) continue;
        const auto [first, count] = mesh->SubMeshes[static_cast<size_t>(item.SubMesh)];
        if (count == 0) continue;

        // Render state follows the shader that is really drawn, so a fallback item uses the error
        // shader's blending, culling and depth settings.
        const Shader& drawn = *chosen.Drawn;
        switch (drawn.Blend()) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that the target stays opaque: source alpha 0.5 over
                // 1 gives 0.5 + 0.5 = 1, whereas the colour factors would give 0.25 + 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds the colour weighted by source alpha and leaves the target's alpha as it
                // was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
        glDepthMask(drawn.ZWrite() ? GL_TRUE : GL_FALSE);
        if (drawn.Cull() == CullMode::Back) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        if (drawn.DepthOffset()) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the fragments slightly towards the viewer, so that a layer
            // lying on another surface wins the depth test.
            glPolygonOffset(-1.0f, -1.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }

        GpuProgram& p = *chosen.Program;
        glUseProgram(p.Program.Get());
        // GL_FALSE means the values are taken as they lie in memory, so m has to be column-major.
        glUniformMatrix4fv(Impl::Location(p, "qv_ObjectToWorld"), 1, GL_FALSE, item.ObjectToWorld.m);
        glUniformMatrix4fv(Impl::Location(p, "qv_WorldToClip"), 1, GL_FALSE, worldToClip.m);
        float normal[9];
        Matrix3FromModel(item.ObjectToWorld, normal);
        glUniformMatrix3fv(Impl::Location(p, "qv_NormalToWorld"), 1, GL_FALSE, normal);
        glUniformMatrix4fv(Impl::Location(p, "qv_WorldToProjector"), 1, GL_FALSE, item.WorldToProjector.m);
        const Vector3 cam = view.Camera.Position;
        glUniform3f(Impl::Location(p, "qv_CameraPosition"), cam.x, cam.y, cam.z);
        glUniform3f(Impl::Location(p, "qv_LightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(Impl::Location(p, "qv_LightColor"), lightColor.x, lightColor.y, lightColor.z);
        glUniform3f(Impl::Location(p, "qv_Ambient"), view.Ambient.r, view.Ambient.g, view.Ambient.b);
        glUniform3f(Impl::Location(p, "qv_FogColor"), view.Fog.FogColor.r, view.Fog.FogColor.g, view.Fog.FogColor.b);
        glUniform4f(Impl::Location(p, "qv_FogParams"), fogMode, view.Fog.Density, view.Fog.Start, view.Fog.End);

        // Global values first, so that a material's own value of the same name wins.
        for (const auto& [name, value] : Shader::GlobalFloats()) glUniform1f(Impl::Location(p, name), value);
        for (const auto& [name, c] : Shader::GlobalColors()) glUniform4f(Impl::Location(p, name), c.r, c.g, c.b, c.a);
        for (const auto& [name, v] : Shader::GlobalVectors()) glUniform4f(Impl::Location(p, name), v.x, v.y, v.z, v.w);
        for (const auto& [name, value] : material.Floats()) glUniform1f(Impl::Location(p, name), value);
        for (const auto& [name, v] : material.Vectors()) glUniform4f(Impl::Location(p, name), v.x, v.y, v.z, v.w);
        const Color main = material.GetColor();
        // Set after the global colours and before the material's own map, so an entry named _Color
        // in that map has the last word.
        glUniform4f(Impl::Location(p, "_Color"), main.r, main.g, main.b, main.a);
        for (const auto& [name, c] : material.Colors()) glUniform4f(Impl::Location(p, name), c.r, c.g, c.b, c.a);
        for (const auto& [name, unit] : p.Samplers) {
            // The unit is selected before Upload runs, because Upload binds to whichever unit is
            // active. The other way round, a fresh upload would displace the texture bound for the
            // previous sampler.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            const std::shared_ptr<Texture> texture = material.GetTexture(name);
            glBindTexture(GL_TEXTURE_2D, texture ? impl.Upload(*texture) : impl.WhiteTexture.Get());
        }
        glActiveTexture(GL_TEXTURE0);

        glBindVertexArray(mesh->Vao.Get());
        // The last argument is a byte offset into the index buffer: a range starting at index 6
        // begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    }
    // Unbinding keeps later index buffer bindings from being recorded in the last mesh's vertex
    // array.
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// GL can hold several errors, so they are read until none is left. Logging stops after eight over
// the device's lifetime, but the queue is still emptied.
void GlRenderDevice::EndFrame() {
    GLenum error = glGetError();
    while (error != GL_NO_ERROR) {
        if (_impl->LoggedGlErrors < 8) {
            ++_impl->LoggedGlErrors;
            Log::Error("OpenGL error " + std::to_string(error) + " while drawing a frame");
        }
        error = glGetError();
    }
}

bool GlRenderDevice::ReadFrame(FrameCapture& frame) {
    // Uses the size given to the last BeginFrame; an empty one fails and leaves `frame` untouched.
    if (_width <= 0 || _height <= 0) return false;
    frame.Width = _width;
    frame.Height = _height;
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.Pixels.resize(bottomUp.size());
    for (int row = 0; row < _height; ++row) {
        // glReadPixels delivers the bottom row first, and the capture wants the top one: with 3
        // rows, row 0 takes row 2.
        std::memcpy(&frame.Pixels[static_cast<size_t>(row) * rowBytes],
                    &bottomUp[static_cast<size_t>(_height - 1 - row) * rowBytes], rowBytes);
    }
    // An error still pending from an earlier GL call also gives false, so EndFrame should have
    // emptied the queue first.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace qv
