#pragma once
// A linked GL program from a vertex and a fragment shader written once for both GL kinds: the
// prelude (#version 300 es with float precision, or #version 330 core) is put in front.
#include <string>

#include <epoxy/gl.h>

namespace sdlplatform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's or linker's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace sdlplatform
