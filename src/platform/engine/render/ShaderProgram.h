#pragma once
// A linked GLSL program (RAII). Sources are written once, without a #version line, in the
// common subset of GLSL 330 core and GLSL ES 300; `glslPrefix()` supplies the version and the
// precision lines for the context in use, so the same text serves the desktop and Android.
//
//   ShaderProgram lit("lit", kLitVertex, kLitFragment);
//   if (!lit.ok()) Log::error(lit.error());        // names the program, the stage and GL's log
//   lit.use(); glUniform3f(lit.uniform("uSunDir"), ...);
#include <string>
#include <string_view>
#include <unordered_map>

namespace sl {

// "#version 330 core" on desktop GL, "#version 300 es" plus precision lines on GLES.
std::string glslPrefix();

class ShaderProgram {
 public:
  ShaderProgram() = default;
  // `defines` ("#define SHADOW_TAPS 4\n") go after the version line, before both bodies.
  ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource,
                std::string_view defines = {});
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }  // compile or link log, empty when ok
  const std::string& name() const { return name_; }
  unsigned id() const { return program_; }

  void use() const;
  int uniform(const char* name) const;  // location, cached; -1 when the program has none

 private:
  void release();

  std::string name_;
  unsigned program_ = 0;
  std::string error_;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace sl
