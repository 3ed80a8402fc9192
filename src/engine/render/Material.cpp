/*
 * Keeps property values in one list per kind, each searched linearly by property id. Setters store
 * without asking the shader, while vector and float getters try the stored value, then the
 * shader's declared default, then log and return zero. Values therefore outlive a change of
 * shader.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <typename Entry>
Entry* FindEntry(std::vector<Entry>& entries, int id) {
  for (Entry& entry : entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

template <typename Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, int id) {
  for (const Entry& entry : entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Overwrites the entry in place or appends one, so an id occurs at most once in a list and
// FindEntry's first match is the only one.
template <typename Entry, typename Value>
void Store(std::vector<Entry>& entries, int id, const Value& value) {
  if (Entry* entry = FindEntry(entries, id)) {
    entry->value = value;
  } else {
    entries.push_back(Entry{id, value});
  }
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) {
    Log::Warning("Material: created without a shader");
  } else {
    // Reads the member because the parameter was moved from and is now empty.
    name_ = shader_->Name();
  }
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  auto shader = Shader::Find(shaderName);
  if (!shader) return nullptr;
  return std::make_shared<Material>(std::move(shader));
}

// A null shader is refused and the old one stays. The material keeps its name and stored values
// either way.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) {
    Log::Warning("Material.SetShader: no shader given to " + name_);
    return;
  }
  shader_ = std::move(shader);
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

bool Material::HasProperty(int id) const { return shader_ && shader_->HasProperty(id); }

// Ids are remembered without their kind: one reported as a missing colour is not reported again as
// a missing float.
void Material::WarnMissing(int id, std::string_view kind) const {
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
  warned_.push_back(id);
  Log::Warning("Material '" + name_ + "' with Shader '" + (shader_ ? shader_->Name() : "") +
               "' doesn't have a " + std::string(kind) + " property '" + Shader::PropertyName(id) +
               "'");
}

// Colours share the vector list, so a value set as a colour can be read with GetVector, and the
// later of two sets under one id wins.
void Material::SetColor(int id, const Color& color) {
  Store(vectors_, id, Vector4(color.r, color.g, color.b, color.a));
}

Color Material::GetColor(int id) const {
  const Vector4 v = ReadVector(id, "color");
  return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(int id, const Vector4& v) { Store(vectors_, id, v); }

Vector4 Material::GetVector(int id) const { return ReadVector(id, "vector"); }

Vector4 Material::ReadVector(int id, std::string_view kind) const {
  if (const VectorValue* entry = FindEntry(vectors_, id)) return entry->value;
  if (shader_) {
    if (const ShaderProperty* property = shader_->FindProperty(id)) return property->defaultValue;
  }
  WarnMissing(id, kind);
  return {};
}

void Material::SetFloat(int id, float value) { Store(floats_, id, value); }

float Material::GetFloat(int id) const {
  if (const FloatValue* entry = FindEntry(floats_, id)) return entry->value;
  if (shader_) {
    // Defaults are declared as four components; a float property uses x alone. A value stored by
    // SetVector is not looked at here, as floats have their own list.
    if (const ShaderProperty* property = shader_->FindProperty(id)) return property->defaultValue.x;
  }
  WarnMissing(id, "float");
  return 0.0f;
}

void Material::SetMatrix(int id, const Matrix4x4& m) { Store(matrices_, id, m); }

Matrix4x4 Material::GetMatrix(int id) const {
  if (const MatrixValue* entry = FindEntry(matrices_, id)) return entry->value;
  // Shaders declare no matrix properties; an unset matrix is the identity.
  return Matrix4x4::Identity();
}

// Setting an offset or scale before any texture creates the entry with a null texture and scale 1,
// 1. Use the returned reference at once: adding another entry may move the list.
Material::TextureValue& Material::TextureSlot(int id) {
  if (TextureValue* entry = FindEntry(textures_, id)) return *entry;
  textures_.push_back(TextureValue{id, nullptr, {}, {1.0f, 1.0f}});
  return textures_.back();
}

const Material::TextureValue* Material::FindTexture(int id) const { return FindEntry(textures_, id); }

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  TextureSlot(id).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
  if (const TextureValue* entry = FindTexture(id)) return entry->texture;
  // Warns only if the shader does not declare the texture either; a declared but unset one is
  // quietly null.
  if (!HasProperty(id)) WarnMissing(id, "texture");
  return nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  TextureSlot(Shader::PropertyToID(name)).offset = offset;
}

Vector2 Material::GetTextureOffset(int id) const {
  if (const TextureValue* entry = FindTexture(id)) return entry->offset;
  if (!HasProperty(id)) WarnMissing(id, "texture");
  return {};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  TextureSlot(Shader::PropertyToID(name)).scale = scale;
}

Vector2 Material::GetTextureScale(int id) const {
  if (const TextureValue* entry = FindTexture(id)) return entry->scale;
  if (!HasProperty(id)) WarnMissing(id, "texture");
  return {1.0f, 1.0f};
}

// Any negative value defers to the shader, and a material without a shader falls back to the
// geometry queue.
int Material::RenderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->RenderQueue() : Shader::GeometryQueue;
}

// Replaces the lists rather than merging them, so a value set only on this material is lost.
// Textures are shared, not duplicated; name and render queue stay as they are.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  vectors_ = other.vectors_;
  floats_ = other.floats_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
}

}  // namespace engine
