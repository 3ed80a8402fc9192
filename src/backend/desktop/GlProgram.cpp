/*
 * Turns GLSL text into a linked program and answers uniform lookups from a list kept beside it.
 * Build first drops the old program, compiles both stages through CompileStage, and stores the new
 * name only after a good link, so a failed build leaves the object empty. Location fills the list
 * on demand, and Release empties it together with the program because locations belong to one
 * link.
 */
#include "backend/desktop/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace backend::desktop {
namespace {

std::uint64_t& BuildCounter() {
  static std::uint64_t builds = 0;
  return builds;
}

GLuint CompileStage(GLenum stage, std::string_view name, std::string_view defines,
                    std::initializer_list<const char*> parts) {
  // GLSL wants the version line before anything else, and the defines must precede the parts whose
  // #if lines test them.
  std::string source = "#version 330 core\n";
  source += defines;
  for (const char* part : parts) source += part;
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and is 0 when there is no log; one byte is
    // kept so the buffer is never empty.
    std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, message.data());
    engine::Log::Error("Shader '" + std::string(name) + "' (" +
                       (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept
    : program_(other.program_), uniforms_(std::move(other.uniforms_)) {
  // Two objects holding one name would delete it twice.
  other.program_ = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    Release();
    program_ = other.program_;
    uniforms_ = std::move(other.uniforms_);
    other.program_ = 0;
  }
  return *this;
}

void GlProgram::Release() {
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
  uniforms_.clear();
}

std::uint64_t GlProgram::BuildCount() { return BuildCounter(); }

bool GlProgram::Build(std::string_view name, std::initializer_list<const char*> vertexParts,
                      std::initializer_list<const char*> fragmentParts, std::string_view defines) {
  Release();
  ++BuildCounter();
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, name, defines, vertexParts);
  // Compiled even when the vertex stage failed, so one build logs the errors of both.
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, name, defines, fragmentParts);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion; the driver frees it along with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, message.data());
    engine::Log::Error("Shader '" + std::string(name) + "' does not link: " + message);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

// A miss is stored as -1 too, so an absent uniform costs one driver query; glUniform calls ignore
// -1. An answer given before Build is dropped by the Release inside it.
GLint GlProgram::Location(std::string_view uniform) {
  for (const Uniform& known : uniforms_) {
    if (known.name == uniform) return known.location;
  }
  // A string_view need not end in a null, which the driver call requires.
  const std::string name(uniform);
  const GLint location = program_ != 0 ? glGetUniformLocation(program_, name.c_str()) : -1;
  uniforms_.push_back(Uniform{name, location});
  return location;
}

std::vector<GlProgram::ActiveUniform> GlProgram::QueryActiveUniforms() const {
  std::vector<ActiveUniform> result;
  if (program_ == 0) return result;
  GLint count = 0;
  GLint longest = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::string buffer(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), longest, &length, &size, &type, buffer.data());
    std::string name(buffer.data(), static_cast<std::size_t>(length));
    // The driver reports an array as "lights[0]"; cut to "lights", it still locates the first
    // element.
    if (const auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    const GLint location = glGetUniformLocation(program_, name.c_str());
    result.push_back(ActiveUniform{std::move(name), location, type});
  }
  return result;
}

}  // namespace backend::desktop
