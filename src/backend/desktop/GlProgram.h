#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend::desktop {

// A linked GLSL program and the locations of its uniforms, looked up once
// by name and kept, so drawing never asks the driver by string twice.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links "#version 330 core", the defines, then each of the
  // parts in order. False, with the driver's message logged under the name,
  // when either stage fails.
  bool Build(std::string_view name, std::initializer_list<const char*> vertexParts,
             std::initializer_list<const char*> fragmentParts, std::string_view defines = {});

  // Builds started in this process so far, failed ones too: each ran the
  // driver's compiler.
  static std::uint64_t BuildCount();

  bool IsValid() const { return program_ != 0; }
  GLuint Name() const { return program_; }
  void Use() const { glUseProgram(program_); }
  // -1 when the program has no such active uniform.
  GLint Location(std::string_view uniform);

  struct ActiveUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
  };
  // Every uniform the linked program uses (arrays under their first element's name).
  std::vector<ActiveUniform> QueryActiveUniforms() const;

 private:
  struct Uniform {
    std::string name;
    GLint location;
  };
  void Release();

  GLuint program_ = 0;
  std::vector<Uniform> uniforms_;
};

}  // namespace backend::desktop
