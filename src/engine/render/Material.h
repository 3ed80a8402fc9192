#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// The look of a surface: a shader and the values of its properties. Shared
// materials are assets held by std::shared_ptr; a renderer makes its own copy
// when game code asks for its per-object material.
class Material {
 public:
  // A null shader is logged; such a material keeps values but declares no property.
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  // A material of the named shader, or null (logged) when no such shader exists.
  static std::shared_ptr<Material> Create(std::string_view shaderName);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  // Property ids come from Shader::PropertyToID; the name forms look the id up.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  // Reading a property neither set on the material nor declared by its shader
  // logs once per property and gives zero (clear for colours).
  void SetColor(std::string_view name, const Color& color) { SetColor(Shader::PropertyToID(name), color); }
  void SetColor(int id, const Color& color);
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const Vector4& v);
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  // Integers are kept as floats, as shaders see them.
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetMatrix(std::string_view name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetMatrix(int id, const Matrix4x4& m);
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(int id) const;

  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
  }
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
  }
  std::shared_ptr<Texture> GetTexture(int id) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
  Vector2 GetTextureOffset(int id) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
  Vector2 GetTextureScale(int id) const;

  // "_Color" and "_MainTex", the properties most shaders share.
  Color GetColor() const { return GetColor(ColorId()); }
  void SetColor(const Color& color) { SetColor(ColorId(), color); }
  std::shared_ptr<Texture> GetMainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId(), std::move(texture)); }
  Vector2 MainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

  // The shader's queue unless one was set; -1 goes back to the shader's.
  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Takes every property value of other, keeping this material's shader.
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  struct VectorValue {
    int id;
    Vector4 value;
  };
  struct FloatValue {
    int id;
    float value;
  };
  struct MatrixValue {
    int id;
    Matrix4x4 value;
  };
  struct TextureValue {
    int id;
    std::shared_ptr<Texture> texture;
    Vector2 offset;
    Vector2 scale{1.0f, 1.0f};
  };

  static int ColorId();
  static int MainTexId();
  TextureValue& TextureSlot(int id);
  const TextureValue* FindTexture(int id) const;
  Vector4 ReadVector(int id, std::string_view kind) const;
  void WarnMissing(int id, std::string_view kind) const;

  std::string name_;
  std::shared_ptr<Shader> shader_;
  int renderQueue_ = -1;
  std::vector<VectorValue> vectors_;
  std::vector<FloatValue> floats_;
  std::vector<MatrixValue> matrices_;
  std::vector<TextureValue> textures_;
  // Properties already reported missing, so a per-frame read logs only once.
  mutable std::vector<int> warned_;
};

}  // namespace engine
