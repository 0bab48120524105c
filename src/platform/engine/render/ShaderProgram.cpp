/*
 * Builds a GL program from two GLSL bodies and owns it until it is destroyed or moved from. The
 * constructor compiles the vertex stage, then the fragment stage, then links; a failure at any
 * step leaves program_ at 0 and the reason in error_, which is what ok() and error() report.
 * Uniform locations are fetched on first request and kept with the program they belong to.
 * Building, using and deleting a program need its GL context current.
 */
#include "platform/engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <utility>

namespace sl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating null: "oops" plus a newline reports 6, and the trim below
  // leaves the 4 letters.
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) {
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint compileStage(GLenum stage, std::string_view defines, std::string_view body, std::string& error) {
  // GLSL wants #version ahead of any other code, so the prefix leads; the defines follow so that
  // both bodies can test them.
  const std::string source = glslPrefix() + std::string(defines) + std::string(body);
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint status = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string glslPrefix() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource,
                             std::string_view fragmentSource, std::string_view defines)
    : name_(std::move(name)) {
  std::string stageError;
  GLuint vs = compileStage(GL_VERTEX_SHADER, defines, vertexSource, stageError);
  // Skipped after a vertex failure, so stageError still describes the vertex stage.
  GLuint fs = vs != 0 ? compileStage(GL_FRAGMENT_SHADER, defines, fragmentSource, stageError) : 0;
  if (vs == 0 || fs == 0) {
    // Only the vertex shader can be alive here, since fs is 0 on every path into this branch.
    if (vs != 0) glDeleteShader(vs);
    error_ = "shader program '" + name_ + "': " + stageError;
    return;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Detached, the stages go at once: attached, the driver keeps their compiled code for the
  // program's whole life, though only the linked program is ever drawn with.
  for (GLuint stage : {vs, fs}) {
    glDetachShader(program, stage);
    glDeleteShader(stage);
  }
  GLint status = GL_FALSE;
  // Detaching does not undo a link, so the status and log are still there to read.
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  if (status != GL_TRUE) {
    error_ = "shader program '" + name_ + "' does not link: " + infoLog(program, true);
    glDeleteProgram(program);
    return;
  }
  program_ = program;
}

ShaderProgram::~ShaderProgram() { release(); }

// The member initialisers run first, so the assignment's release() finds program_ at 0 and deletes
// nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept { *this = std::move(other); }

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    release();
    name_ = std::move(other.name_);
    // Zeroing the source keeps its destructor from deleting the program that now belongs here.
    program_ = std::exchange(other.program_, 0);
    error_ = std::move(other.error_);
    locations_ = std::move(other.locations_);
  }
  return *this;
}

void ShaderProgram::release() {
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
  locations_.clear();
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::uniform(const char* name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int location = program_ != 0 ? glGetUniformLocation(program_, name) : -1;
  // A miss is cached as -1 too, and glUniform calls silently ignore that location.
  locations_.emplace(name, location);
  return location;
}

}  // namespace sl
