#pragma once
// A linked GL shader program built from vertex and fragment sources, with uniforms by name.
#include "app/window/GlApi.h"

#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vt {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Sources start after the version line, which is added for the GL in use (desktop or ES).
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint uniform(const char* name);
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat4& m);

    // The version line and precision for this build's GL.
    static const char* header();
    // The version line alone, as ImGui's GL back-end takes it.
    static const char* versionLine();

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace vt
