/*
 * Holds the blit handler and the full-screen shader sources in one function-local state, built on
 * first use, so callers need no set-up order. Blit only forwards to the installed handler.
 */
#include "engine/render/Graphics.h"

#include <utility>
#include <vector>

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

struct FullScreenShader {
  std::string name;
  std::string source;
};

struct State {
  Graphics::BlitHandler handler;
  std::vector<FullScreenShader> shaders;
};

State& Current() {
  static State state;
  // A static initialiser runs once, so the reset hook is registered a single time however often
  // Current is called.
  static const bool registered = [] {
    StaticResets::Register([] { Graphics::ResetForTests(); });
    return true;
  }();
  (void)registered;
  return state;
}

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
  State& state = Current();
  if (state.handler) state.handler(source, destination, material, pass);
}

void Graphics::SetBlitHandler(BlitHandler handler) { Current().handler = std::move(handler); }

void Graphics::RegisterFullScreenShader(std::string_view shaderName, std::string fragmentSource) {
  for (FullScreenShader& shader : Current().shaders) {
    if (shader.name == shaderName) {
      shader.source = std::move(fragmentSource);
      return;
    }
  }
  Current().shaders.push_back(FullScreenShader{std::string(shaderName), std::move(fragmentSource)});
}

// The pointer looks into the shader list: registering a new name or resetting can invalidate it,
// so copy the text to keep it.
const std::string* Graphics::FullScreenShaderSource(std::string_view shaderName) {
  for (const FullScreenShader& shader : Current().shaders) {
    if (shader.name == shaderName) return &shader.source;
  }
  return nullptr;
}

void Graphics::ResetForTests() {
  State& state = Current();
  state.handler = nullptr;
  state.shaders.clear();
}

}  // namespace engine
