#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProperty.h"

namespace engine {

// A named program the renderer draws materials with, here as data: the
// properties it declares, its default render queue and whether this platform
// can run it. Also the home of property ids and the global keywords.
class Shader {
 public:
  static constexpr int GeometryQueue = 2000;
  static constexpr int TransparentQueue = 3000;

  Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue = GeometryQueue,
         bool supported = true);

  // The registered shader of that name; null with a warning when none is.
  // "Standard", "Unlit/Color" and "Unlit/Texture" are always there.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Adds a shader (back ends and asset loading do); one of the same name is replaced.
  static std::shared_ptr<Shader> Register(std::shared_ptr<Shader> shader);

  // The run-wide id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  // Forgets registered shaders and keywords and brings back the built-in set.
  static void ResetForTests();

  const std::string& Name() const { return name_; }
  bool IsSupported() const { return supported_; }
  // Back ends say which shaders the device can run; tests use it for the unsupported path.
  void SetSupported(bool supported) { supported_ = supported; }
  int RenderQueue() const { return renderQueue_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
  const ShaderProperty* FindProperty(int id) const;

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  std::vector<int> propertyIds_;
  int renderQueue_;
  bool supported_;
};

}  // namespace engine
