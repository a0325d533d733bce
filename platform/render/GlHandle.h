#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace qv {

// Owns one OpenGL object name and deletes it with the function it was made for. Only the GL device
// uses it; nothing outside render/ sees a GL type.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : _name(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            _name = std::exchange(other._name, 0);
        }
        return *this;
    }

    GLuint Get() const { return _name; }
    explicit operator bool() const { return _name != 0; }
    void Reset() {
        if (_name != 0) Delete(_name);
        _name = 0;
    }

private:
    GLuint _name = 0;
};

namespace gl_delete {
inline void Buffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void VertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void Texture(GLuint name) { glDeleteTextures(1, &name); }
inline void Program(GLuint name) { glDeleteProgram(name); }
inline void ShaderObject(GLuint name) { glDeleteShader(name); }
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlProgram = GlHandle<gl_delete::Program>;
using GlShaderObject = GlHandle<gl_delete::ShaderObject>;

}  // namespace qv
