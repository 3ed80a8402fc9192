/*
 * Keeps the run's table of shaders, the set of enabled global keywords and the numbering of
 * property names. Each of the three lives in a function-local static, made on first use. Find and
 * Register put the built-in shaders in before they look at the table, and every Shader constructed
 * turns its property names into ids through PropertyToID. A reset empties shaders and keywords but
 * leaves the numbering alone, so ids obtained earlier stay valid.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

// The transparent hash, together with std::equal_to<>, lets PropertyToID look up a string_view
// without building a std::string first.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The two members are inverses: names[id] is the text that ids maps to id. Entries are only ever
// added, so an id never changes meaning.
struct PropertyIds {
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
  std::vector<std::string> names;
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

struct ShaderRegistry {
  std::vector<std::shared_ptr<Shader>> shaders;
  std::vector<std::string> keywords;
  bool builtInsAdded = false;
};

ShaderRegistry& Registry() {
  static ShaderRegistry registry;
  static const bool registered = [] {
    StaticResets::Register([] { Shader::ResetForTests(); });
    return true;
  }();
  (void)registered;
  return registry;
}

void AddBuiltIns(ShaderRegistry& registry) {
  if (registry.builtInsAdded) return;
  // ResetForTests clears this flag, so the next Find or Register builds the set again; its
  // "_Color" then gets the same id as before.
  registry.builtInsAdded = true;
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  registry.shaders.push_back(std::make_shared<Shader>(
      "Standard",
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}},
                                  {"_Metallic", ShaderPropertyType::Float, {}},
                                  {"_Glossiness", ShaderPropertyType::Float, Vector4(0.5f, 0.0f)},
                                  {"_EmissionColor", ShaderPropertyType::Color, Vector4(0, 0, 0, 1)}}));
  registry.shaders.push_back(std::make_shared<Shader>(
      "Unlit/Color", std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white}}));
  registry.shaders.push_back(std::make_shared<Shader>(
      "Unlit/Texture",
      std::vector<ShaderProperty>{{"_MainTex", ShaderPropertyType::Texture, {}}}));
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue,
               bool supported)
    : name_(std::move(name)),
      properties_(std::move(properties)),
      renderQueue_(renderQueue),
      supported_(supported) {
  propertyIds_.reserve(properties_.size());
  // Reads the member, since the parameter has been moved from. propertyIds_[i] belongs to
  // properties_[i], which FindProperty relies on.
  for (const ShaderProperty& property : properties_) propertyIds_.push_back(PropertyToID(property.name));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  ShaderRegistry& registry = Registry();
  AddBuiltIns(registry);
  for (const auto& shader : registry.shaders) {
    if (shader->Name() == name) return shader;
  }
  Log::Warning("Shader not found: " + std::string(name));
  return nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::shared_ptr<Shader> shader) {
  if (!shader) {
    Log::Warning("Shader.Register: no shader given");
    return nullptr;
  }
  ShaderRegistry& registry = Registry();
  // With the built-ins in first, registering a shader named "Standard" replaces the built-in one
  // instead of leaving two of that name.
  AddBuiltIns(registry);
  for (auto& existing : registry.shaders) {
    if (existing->Name() == shader->Name()) {
      // Only the table's pointer changes; whoever still holds the old shader keeps it alive and
      // unchanged.
      existing = shader;
      return shader;
    }
  }
  registry.shaders.push_back(shader);
  return shader;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& ids = Ids();
  const auto found = ids.ids.find(name);
  if (found != ids.ids.end()) return found->second;
  // The next id is the count so far: the first name gets 0, the second 1. It must be taken before
  // the name is appended.
  const int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string unknown;
  const PropertyIds& ids = Ids();
  if (id < 0 || id >= static_cast<int>(ids.names.size())) return unknown;
  return ids.names[static_cast<std::size_t>(id)];
}

void Shader::EnableKeyword(std::string_view keyword) {
  auto& keywords = Registry().keywords;
  // Keeps each keyword in the list once, so DisableKeyword need erase only one entry.
  if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
    keywords.emplace_back(keyword);
  }
}

void Shader::DisableKeyword(std::string_view keyword) {
  auto& keywords = Registry().keywords;
  const auto found = std::find(keywords.begin(), keywords.end(), keyword);
  if (found != keywords.end()) keywords.erase(found);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  const auto& keywords = Registry().keywords;
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Shader::ResetForTests() {
  ShaderRegistry& registry = Registry();
  registry.shaders.clear();
  registry.keywords.clear();
  registry.builtInsAdded = false;
}

const ShaderProperty* Shader::FindProperty(int id) const {
  for (std::size_t i = 0; i < propertyIds_.size(); ++i) {
    if (propertyIds_[i] == id) return &properties_[i];
  }
  return nullptr;
}

}  // namespace engine
