/*
 * Compiles both shaders with the prelude for the GL kind in use and links them into one program. A
 * failure at any step deletes what was made so far and leaves the log in the error text, so the
 * program id is set only after a successful link.
 */
#include "platform/sdl/render/GlProgram.h"

#include <vector>

namespace sdlplatform {
namespace {

GLuint Compile(GLenum kind, const char* source, bool es, std::string& error) {
    const char* prelude = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GL joins the two strings in order; the version line has to come first, so the sources must
    // not carry their own.
    const char* parts[2] = {prelude, source};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero. With no log, one zeroed byte remains, so
        // reading it as a string gives an empty text.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, bool es, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, es, error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, es, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away with the program, so both
    // outcomes of the link are covered.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program_);
        // Back to 0, so the destructor does not delete the program a second time.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace sdlplatform
