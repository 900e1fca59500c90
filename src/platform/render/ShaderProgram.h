#pragma once
// A linked GL program built from GLSL bodies shared by desktop GL 3.3 and
// GLES 3.0: the version line (and default precision on ES) is added here.
// Needs a current GL context.
#include <string>

namespace arena {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() = default; // GL objects are freed by Release(), with a context
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log.
    void Build(const char* name, const char* vertexBody, const char* fragmentBody);
    void Release();
    unsigned Id() const { return _id; }
    // Location of a uniform (-1 when the driver dropped it). Look these up
    // once after Build, not per frame.
    int Uniform(const char* name) const;

    // The header put before every shader body for this context.
    static std::string Header(bool gles);
    // True when the current context is OpenGL ES.
    static bool ContextIsGles();

private:
    unsigned _id = 0;
};

} // namespace arena
