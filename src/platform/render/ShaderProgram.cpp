/*
 * Turns a pair of GLSL bodies into a linked GL program. Build puts the context's header before
 * each body, compiles both through Compile and links them, and stores the id only once linking has
 * succeeded. A failure throws with the driver's log after deleting the GL objects made so far.
 */
#include "platform/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>

namespace arena {

namespace {
GLuint Compile(GLenum type, const std::string& source, const char* name) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length counts the closing zero and may be 0 when there is no log; one zeroed byte
        // still makes a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader '") + name + (type == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
                                 " does not compile: " + log.data());
    }
    return s;
}
} // namespace

bool ShaderProgram::ContextIsGles() { return !epoxy_is_desktop_gl(); }

std::string ShaderProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

void ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody) {
    // The old program goes first, so a build that throws leaves the id at 0 and Uniform answering
    // -1.
    Release();
    const std::string header = Header(ContextIsGles());
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, name);
    } catch (...) {
        // Compile deletes only the shader that failed, so the finished vertex shader must be freed
        // here.
        glDeleteShader(vs);
        throw;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion; it lives until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader '") + name + "' does not link: " + log.data());
    }
    _id = p;
}

void ShaderProgram::Release() {
    if (_id) glDeleteProgram(_id);
    _id = 0;
}

int ShaderProgram::Uniform(const char* name) const { return _id ? glGetUniformLocation(_id, name) : -1; }

} // namespace arena
