/*
 * Fills the shader registry with three transparent-queue shaders, which Material::Create can then
 * find by name. Each declares one tint and one texture; the blending itself is not described here.
 */
#include "engine/render/EffectShaders.h"

#include <memory>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

void EffectShaders::Register() {
  // Declared defaults: a material that sets no tint of its own reads these back from its shader.
  const Vector4 grey(0.5f, 0.5f, 0.5f, 0.5f);
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  const auto particle = [&](const char* name) {
    Shader::Register(std::make_shared<Shader>(
        name,
        std::vector<ShaderProperty>{{"_TintColor", ShaderPropertyType::Color, grey},
                                    {"_MainTex", ShaderPropertyType::Texture, {}}},
        Shader::TransparentQueue));
  };
  particle("Particles/Additive");
  particle("Particles/Alpha Blended");
  Shader::Register(std::make_shared<Shader>(
      "Unlit/Transparent",
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}}},
      Shader::TransparentQueue));
}

}  // namespace engine
