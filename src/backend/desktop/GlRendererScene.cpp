/*
 * Turns the loaded scene into an ordered list of draws for one view and issues its mesh draws with
 * their material, light, edge and wave uniforms. GatherScene fills the light, particle and flare
 * lists first, since CollectItems and SetLights read them. CollectItems culls and sorts into
 * items_; DrawItems then walks that list for one side of the opaque queue limit per call, so work
 * such as a depth copy can happen between the two passes. These lists hold raw pointers into the
 * scene, so the objects have to outlive the draws made from them.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/desktop/GlRenderer.h"
#include "backend/desktop/GlslSources.h"
#include "engine/core/StableInsertionSort.h"
#include "engine/math/Mathf.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RenderMode.h"

namespace backend::desktop {
namespace {

// Has to match the sizes of the light arrays in kLitFragment, whose loop runs up to the count
// SetLights sends.
constexpr int kMaxLights = 4;
// kLitFragment fades a point light to zero at this distance. At 5 units x is 0.5 and the factor is
// 0.5625 / 7.25, about 0.08.
constexpr float kLightRange = 10.0f;
// Render queues above this are drawn after the opaque ones, back to front.
constexpr int kLastOpaqueQueue = 2500;

// The initialisers look each name up once, when the struct is built, so that draws compare ids and
// not strings.
struct PropertyIds {
  int color = engine::Shader::PropertyToID("_Color");
  int tintColor = engine::Shader::PropertyToID("_TintColor");
  int mainTex = engine::Shader::PropertyToID("_MainTex");
  int metallic = engine::Shader::PropertyToID("_Metallic");
  int glossiness = engine::Shader::PropertyToID("_Glossiness");
  int emission = engine::Shader::PropertyToID("_EmissionColor");
  // Declared by shaders with a soft edge: its width in world units.
  int edgeSoftness = engine::Shader::PropertyToID("_EdgeSoftness");
  // Declared by shaders of a waving sea (see GlslSources' kWaves).
  int waveClock = engine::Shader::PropertyToID("_WaveClock");
  int waveOrigin = engine::Shader::PropertyToID("_WaveOrigin");
};

// Built on the first call and not at program start, so PropertyToID does not run during static
// initialisation.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The upper-left 3x3 of the inverse transpose, for normals under any scale.
void NormalMatrix(const engine::Matrix4x4& model, float out[9]) {
  // Reading the inverse with row and column swapped is the transpose. The result is stored column
  // by column, as glUniformMatrix3fv expects when told not to transpose.
  const engine::Matrix4x4 inverse = model.Inverse();
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) out[column * 3 + row] = inverse(column, row);
  }
}

// Expands along the first row. DrawMesh needs just the sign: a scale of (-1, 1, 1) gives -1, a
// mirrored mesh.
float Determinant3(const engine::Matrix4x4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

}  // namespace

// Runs as a plain callback, so the renderer comes in through self. One object can add several
// components, each to the first list whose type it matches.
bool GlRenderer::VisitObject(engine::GameObject& object, void* self) {
  auto& renderer = *static_cast<GlRenderer*>(self);
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    engine::Component* component = object.ComponentAt(i);
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (const auto* light = dynamic_cast<const engine::Light*>(component)) {
      renderer.lights_.push_back(light);
    } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(component)) {
      renderer.particleSystems_.push_back(particles);
    } else if (const auto* flare = dynamic_cast<const engine::LensFlare*>(component)) {
      renderer.flares_.push_back(flare);
    }
  }
  return true;
}

// The lists are emptied before the visit, or a second gathering would add the same components
// again.
void GlRenderer::GatherScene() {
  gathered_ = true;
  lights_.clear();
  particleSystems_.clear();
  flares_.clear();
  engine::GameObject::VisitLoadedObjects(false, &GlRenderer::VisitObject, this);
  // Directional lights first (keeping the scene order otherwise): they
  // light everything and should not lose their place to a point light far
  // away. An insertion sort, as a stable library sort would allocate.
  const auto rank = [](const engine::Light* light) { return light->Type() == engine::LightType::Directional ? 0 : 1; };
  // SetLights takes the first kMaxLights that fit, so position here decides who is dropped. Point
  // A, directional B, point C becomes B, A, C.
  engine::StableInsertionSort(lights_.begin(), lights_.end(),
                              [&](const engine::Light* a, const engine::Light* b) { return rank(a) < rank(b); });
}

// Tests a box against the view's planes, whose normals point inwards. It may keep a box that lies
// outside near a corner, but does not drop one that reaches into the view.
bool GlRenderer::SeenBy(const View& view, const engine::Bounds& bounds) const {
  const engine::Vector3 c = bounds.center;
  const engine::Vector3 e = bounds.extents;
  for (const engine::Vector4& p : view.frustum) {
    // How far the box extends along the plane's normal. Extents (1, 2, 3) and normal (0.6, 0.8, 0)
    // give 2.2, so the box is dropped once its centre lies more than 2.2 behind. Planes of any
    // length work, as both sides scale alike.
    const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

// Chooses by shader name and queue. Without a shader the name is empty and the queue alone
// decides.
GlRenderer::Blend GlRenderer::BlendFor(const engine::Material& material) {
  const auto& shader = material.GetShader();
  const std::string_view name = shader ? std::string_view(shader->Name()) : std::string_view();
  // Has to come before the test below: a name with both "Particles" and "Additive" would otherwise
  // be alpha blended.
  if (Contains(name, "Additive")) return Blend::Additive;
  // Queue 2500 still counts as opaque and 2501 is the first that blends.
  if (material.RenderQueue() > kLastOpaqueQueue || Contains(name, "Transparent") || Contains(name, "Alpha Blended") ||
      Contains(name, "Particles")) {
    return Blend::Alpha;
  }
  return Blend::Opaque;
}

// Independent of BlendFor: a name with both "Transparent" and "Diffuse" is lit and alpha blended.
bool GlRenderer::IsLit(const engine::Material& material) {
  const auto& shader = material.GetShader();
  if (!shader) return false;
  const std::string_view name = shader->Name();
  return Contains(name, "Standard") || Contains(name, "Diffuse") || Contains(name, "Specular");
}

// Rebuilds items_ for one view from the enabled renderers, the gathered particle systems and the
// world-space root canvases, then sorts it. Each source applies the view's layer mask, but the
// frustum test is made just for trails and meshes.
void GlRenderer::CollectItems(const View& view) {
  items_.clear();
  int order = 0;
  // Squared distances sort the same way as real ones and need no square root.
  const auto distanceTo = [&](const engine::Vector3& point) { return (point - view.position).SqrMagnitude(); };
  // Stamps each item with its place in the collection, which settles ties in the sort below.
  const auto add = [&](DrawItem item, const engine::Vector3& at) {
    item.order = order++;
    item.distance = distanceTo(at);
    items_.push_back(item);
  };

  for (const engine::Renderer* renderer : engine::Renderer::EnabledRenderers()) {
    if (renderer == nullptr || renderer->IsDestroyed() || !renderer->IsActiveAndEnabled()) continue;
    const engine::GameObject* object = renderer->GetGameObject();
    // The mask to 31 keeps the shift within the width of an int. Layer 5 tests bit 5, value 32.
    if (object == nullptr || (view.mask & (1 << (object->Layer() & 31))) == 0) continue;
    const engine::Bounds bounds = renderer->GetBounds();
    const auto& materials = renderer->GetSharedMaterials();

    if (const auto* trail = dynamic_cast<const engine::TrailRenderer*>(renderer)) {
      if (trail->PositionCount() < 1 || !SeenBy(view, bounds)) continue;
      const engine::Material* material = materials.empty() ? nullptr : materials.front().get();
      DrawItem item;
      item.kind = DrawItem::Kind::Trail;
      item.object = trail;
      item.material = material;
      item.blend = material ? BlendFor(*material) : Blend::Alpha;
      // A trail goes through the transparent pass even with an opaque material, so both its blend
      // and its queue are lifted: queue 2000 becomes 2501, while 3000 stays.
      if (item.blend == Blend::Opaque) item.blend = Blend::Alpha;
      item.queue = material ? std::max(material->RenderQueue(), kLastOpaqueQueue + 1) : engine::Shader::TransparentQueue;
      add(item, bounds.center);
      continue;
    }

    // Checked before the mesh branch, and the continue below keeps the same renderer from being
    // drawn as a mesh too.
    if (const auto* text = renderer->GetComponent<engine::TextMesh>()) {
      if (text->Text().empty()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.object = text;
      item.material = materials.empty() ? nullptr : materials.front().get();
      item.blend = Blend::Alpha;
      // Text ignores its material's own queue and sorts by distance among the transparent items.
      item.queue = engine::Shader::TransparentQueue;
      add(item, renderer->GetTransform()->Position());
      continue;
    }

    // Points at the shared pointer held by the component, not at a copy. DrawMesh passes it on to
    // the mesh cache, so the component must keep it in place until the draws are done.
    const std::shared_ptr<engine::Mesh>* mesh = nullptr;
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) {
      mesh = &skinned->GetSharedMesh();
    } else if (dynamic_cast<const engine::MeshRenderer*>(renderer) != nullptr) {
      if (const auto* filter = renderer->GetComponent<engine::MeshFilter>()) mesh = &filter->GetSharedMesh();
    }
    if (mesh == nullptr || !*mesh || !SeenBy(view, bounds)) continue;
    // Sub-mesh i draws with material i; materials past the last sub-mesh draw
    // that one again, as extra passes, and sub-meshes past the last material
    // are not drawn.
    const engine::Mesh& source = **mesh;
    const int lastSubMesh = source.SubMeshCount() - 1;
    for (std::size_t slot = 0; slot < materials.size(); ++slot) {
      const auto& material = materials[slot];
      if (!material || !material->GetShader() || !material->GetShader()->IsSupported()) continue;
      // With two sub-meshes and three materials, slots 0, 1 and 2 draw sub-meshes 0, 1 and 1.
      const int subMesh = std::min(static_cast<int>(slot), lastSubMesh);
      if (source.GetSubMesh(subMesh).indexCount == 0) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Mesh;
      item.object = renderer;
      item.material = material.get();
      item.mesh = mesh;
      item.subMesh = subMesh;
      item.blend = BlendFor(*material);
      item.queue = material->RenderQueue();
      // DrawItems splits the passes by queue, not by blend. A blended material left at queue 2000
      // would be drawn among the opaque meshes, grouped by material and not back to front.
      if (item.blend != Blend::Opaque && item.queue <= kLastOpaqueQueue) item.queue = engine::Shader::TransparentQueue;
      add(item, bounds.center);
    }
  }

  for (const engine::ParticleSystem* system : particleSystems_) {
    const engine::GameObject* object = system->GetGameObject();
    if (system->ParticleCount() == 0 || object == nullptr ||
        (view.mask & (1 << (object->Layer() & 31))) == 0) {
      continue;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Particles;
    item.object = system;
    const engine::Renderer* renderer = system->GetComponent<engine::Renderer>();
    // The first slot can itself be empty, which gives a null material and the alpha defaults
    // below.
    const engine::Material* material =
        renderer && renderer->MaterialCount() > 0 ? renderer->GetSharedMaterials().front().get() : nullptr;
    item.material = material;
    item.blend = material ? BlendFor(*material) : Blend::Alpha;
    if (item.blend == Blend::Opaque) item.blend = Blend::Alpha;
    item.queue = material ? std::max(material->RenderQueue(), kLastOpaqueQueue + 1) : engine::Shader::TransparentQueue;
    add(item, system->GetTransform()->Position());
  }

  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
    // Screen-space canvases are left to SortedRootCanvases.
    if (!canvas->IsRootCanvas() || canvas->GetRenderMode() != engine::RenderMode::WorldSpace) continue;
    const engine::GameObject* object = canvas->GetGameObject();
    if ((view.mask & (1 << (object->Layer() & 31))) == 0 || canvas->DrawList().indices.empty()) continue;
    DrawItem item;
    item.kind = DrawItem::Kind::Canvas;
    item.object = canvas;
    item.blend = Blend::Alpha;
    item.queue = engine::Shader::TransparentQueue;
    add(item, canvas->GetTransform()->Position());
  }

  // Orders by queue, then by distance or material, then by collection order. That last number is
  // unique, so no two items compare equal and std::sort gives one result although it is not
  // stable.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const bool transparent = a.queue > kLastOpaqueQueue;
    // The comparison has to be exact. With a tolerance, a could equal b and b equal c while a and
    // c differ, which breaks the ordering std::sort requires.
    if (transparent && a.distance != b.distance) return a.distance > b.distance;
    // Opaque draws grouped by material spare state changes.
    if (!transparent && a.material != b.material) return std::less<const engine::Material*>{}(a.material, b.material);
    return a.order < b.order;
  });
}

// Draws one side of the queue limit and keeps the order CollectItems made. The kind tells what
// item.object points to, so the two must be set together for the casts to hold.
void GlRenderer::DrawItems(const View& view, bool transparent) {
  for (const DrawItem& item : items_) {
    if ((item.queue > kLastOpaqueQueue) != transparent) continue;
    switch (item.kind) {
      case DrawItem::Kind::Mesh:
        DrawMesh(view, item);
        break;
      case DrawItem::Kind::Particles:
        DrawParticles(view, item);
        break;
      case DrawItem::Kind::Trail:
        DrawTrail(view, item);
        break;
      case DrawItem::Kind::Text:
        DrawText(view, item);
        break;
      case DrawItem::Kind::Canvas:
        DrawCanvasList(static_cast<const engine::Canvas*>(item.object)->DrawList(), view.viewProjection, true);
        break;
    }
  }
  // Leaves the opaque state behind for whatever is drawn next.
  SetBlend(Blend::Opaque);
}

// Sends the first kMaxLights lights whose culling mask includes the object's layer. The caller
// must have made the program current, as glUniform calls act on the program in use.
void GlRenderer::SetLights(const ForwardUniforms& uniforms, int layer) {
  // Zeroed because the whole arrays are uploaded, including entries past count.
  GLfloat positions[kMaxLights * 4] = {};
  GLfloat colors[kMaxLights * 3] = {};
  GLfloat ranges[kMaxLights] = {};
  int count = 0;
  for (const engine::Light* light : lights_) {
    if (count == kMaxLights) break;
    if ((light->CullingMask() & (1 << (layer & 31))) == 0) continue;
    const engine::Transform* transform = light->GetTransform();
    if (transform == nullptr) continue;
    // Not clamped: a red of 0.8 at intensity 2 is sent as 1.6.
    const engine::Color color = light->GetColor() * light->Intensity();
    if (light->Type() == engine::LightType::Directional) {
      // The light shines along its forward axis; the shader wants the way to it.
      const engine::Vector3 towards = -transform->Forward();
      positions[count * 4] = towards.x;
      positions[count * 4 + 1] = towards.y;
      positions[count * 4 + 2] = towards.z;
      // The shader reads w to tell a direction (0) from a position (1).
      positions[count * 4 + 3] = 0.0f;
    } else {
      const engine::Vector3 p = transform->Position();
      positions[count * 4] = p.x;
      positions[count * 4 + 1] = p.y;
      positions[count * 4 + 2] = p.z;
      positions[count * 4 + 3] = 1.0f;
    }
    colors[count * 3] = color.r;
    colors[count * 3 + 1] = color.g;
    colors[count * 3 + 2] = color.b;
    ranges[count] = kLightRange;
    ++count;
  }
  glUniform1i(uniforms.lightCount, count);
  glUniform4fv(uniforms.lightPosition, kMaxLights, positions);
  glUniform3fv(uniforms.lightColor, kMaxLights, colors);
  glUniform1fv(uniforms.lightRange, kMaxLights, ranges);
}

// Fills the uniforms shared by the forward programs, and with lit also those that kLitFragment
// alone declares. Properties the material lacks get neutral defaults. The program has to be in use
// already.
void GlRenderer::BindMaterial(const View& view, const engine::Material& material, const ForwardUniforms& uniforms,
                              bool lit, Blend blend, GLuint fallbackTexture) {
  const PropertyIds& ids = Ids();
  engine::Color color = engine::Color::White();
  if (material.HasProperty(ids.color)) {
    color = material.GetColor(ids.color);
  } else if (material.HasProperty(ids.tintColor)) {
    // Particle shaders double their tint, so the default grey changes nothing.
    color = material.GetColor(ids.tintColor) * 2.0f;
  }
  glUniform4f(uniforms.color, color.r, color.g, color.b, color.a);

  // Stays in place when the material has no main texture, so the sampler still reads something
  // valid; DrawMesh passes white, which leaves the colour unchanged.
  GLuint texture = fallbackTexture;
  engine::Vector2 scale(1.0f, 1.0f);
  engine::Vector2 offset;
  if (material.HasProperty(ids.mainTex)) {
    if (const std::shared_ptr<engine::Texture> main = material.GetTexture(ids.mainTex)) {
      texture = textures_.GetAny(main.get());
    }
    scale = material.GetTextureScale(ids.mainTex);
    offset = material.GetTextureOffset(ids.mainTex);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(uniforms.mainTex, 0);
  // The vertex shader computes uv * scale + offset: with scale 2 and offset 0.5, a uv of 0.25
  // becomes 1.
  glUniform4f(uniforms.mainTexST, scale.x, scale.y, offset.x, offset.y);

  if (lit) {
    glUniform1f(uniforms.metallic, material.HasProperty(ids.metallic) ? material.GetFloat(ids.metallic) : 0.0f);
    // The default of 0.5 gives a shininess of exp2(10 * 0.5 + 1), which is 64.
    glUniform1f(uniforms.glossiness,
                material.HasProperty(ids.glossiness) ? material.GetFloat(ids.glossiness) : 0.5f);
    const engine::Color emission =
        material.HasProperty(ids.emission) ? material.GetColor(ids.emission) : engine::Color::Black();
    glUniform3f(uniforms.emission, emission.r, emission.g, emission.b);
    const engine::Color ambient = engine::RenderSettings::AmbientLight();
    glUniform3f(uniforms.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(uniforms.cameraPosition, view.position.x, view.position.y, view.position.z);
  }
  SetFog(uniforms, blend, true);
}

// White and an identity scale and offset let texture times vertex colour through unchanged.
void GlRenderer::BindWithoutMaterial(const ForwardUniforms& uniforms, GLuint texture, Blend blend,
                                     bool fogOn) const {
  glUniform4f(uniforms.color, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform4f(uniforms.mainTexST, 1.0f, 1.0f, 0.0f, 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(uniforms.mainTex, 0);
  SetFog(uniforms, blend, fogOn);
}

// Opaque meshes belong to the depth the edge is measured against, so just the blended ones
// qualify.
bool GlRenderer::WantsEdgeBlend(const DrawItem& item) const {
  return item.kind == DrawItem::Kind::Mesh && item.blend != Blend::Opaque && item.material != nullptr &&
         item.material->HasProperty(Ids().edgeSoftness);
}

// Builds each combination on first use and keeps it. A null result means the build failed, and
// DrawMesh then falls back to the plain program.
GlRenderer::ForwardVariant* GlRenderer::VariantFor(bool lit, bool edge, bool waves) {
  ForwardVariant& variant = variants_[lit ? 1 : 0][edge ? 1 : 0][waves ? 1 : 0];
  if (!variant.tried) {
    // Set before the build, so a program that fails is not compiled again on each draw.
    variant.tried = true;
    std::string name = lit ? "Standard" : "Unlit";
    std::string defines;
    if (edge) {
      name += " (soft edge)";
      defines += "#define WATER_EDGEBLEND_ON\n";
    }
    if (waves) {
      name += " (sea)";
      defines += "#define SEA_WAVES\n";
    }
    const char* fragment = lit ? glsl::kLitFragment : glsl::kUnlitFragment;
    // Sources are joined in order: WaveHeight, ApplyFog and EdgeBlend have to be declared before
    // the code that calls them.
    if (variant.program.Build(name, {glsl::kWaves, glsl::kMeshVertex}, {glsl::kFog, glsl::kEdgeBlend, fragment},
                              defines)) {
      // Uniform locations belong to one program, so each variant looks up its own.
      variant.uniforms.Find(variant.program);
    }
  }
  return variant.program.IsValid() ? &variant : nullptr;
}

// Picks a program, sets its uniforms and draws one sub-mesh. Program choice comes first, because
// the uniform locations and the glUniform calls after it depend on it.
void GlRenderer::DrawMesh(const View& view, const DrawItem& item) {
  const auto* renderer = static_cast<const engine::Renderer*>(item.object);
  const GpuMeshCache::GpuMesh& gpu = meshes_.Get(*item.mesh);
  if (gpu.indexCount == 0 || item.material == nullptr || item.subMesh >= (*item.mesh)->SubMeshCount()) return;
  // The cache uploads every sub-mesh's indices in the mesh's own order.
  const engine::Mesh::SubMesh range = (*item.mesh)->GetSubMesh(item.subMesh);
  if (range.indexCount == 0) return;
  const bool lit = IsLit(*item.material);
  // An edgeDepth_ of 0 means there is no depth copy to compare with, so the edge stays hard.
  bool edge = edgeDepth_ != 0 && WantsEdgeBlend(item);
  // Only a surface that feeds the clock (w 1) is raised; any other mesh drawn
  // with a water shader keeps its own shape.
  bool waves = item.material->HasProperty(Ids().waveClock) && item.material->GetVector(Ids().waveClock).w > 0.5f;
  ForwardVariant* variant = edge || waves ? VariantFor(lit, edge, waves) : nullptr;
  // Both flags are cleared with the variant, or the blocks below would set uniforms the plain
  // programs do not have.
  if (variant == nullptr) edge = waves = false;
  GlProgram& program = variant != nullptr ? variant->program : (lit ? lit_ : unlit_);
  const ForwardUniforms& uniforms = variant != nullptr ? variant->uniforms : (lit ? litUniforms_ : unlitUniforms_);
  program.Use();
  if (waves) {
    const engine::Vector4 clock = item.material->GetVector(Ids().waveClock);
    const engine::Vector4 origin = item.material->GetVector(Ids().waveOrigin);
    glUniform4f(uniforms.waveClock, clock.x, clock.y, clock.z, clock.w);
    glUniform4f(uniforms.waveOrigin, origin.x, origin.y, origin.z, origin.w);
    ++stats_.seaDraws;
  }
  if (edge) {
    // The depth copy takes unit 1 because BindMaterial puts the main texture on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, edgeDepth_);
    glUniform1i(uniforms.sceneDepth, 1);
    glUniform4f(uniforms.edgeParams, item.material->GetFloat(Ids().edgeSoftness), view.nearClip, view.farClip,
                view.orthographic ? 1.0f : 0.0f);
    // Turns pixel positions into texture coordinates: on a copy 800 wide, pixel 400 reads at 0.5.
    glUniform2f(uniforms.edgeTexel, 1.0f / static_cast<float>(edgeWidth_), 1.0f / static_cast<float>(edgeHeight_));
    // Unit 0 is selected again so that a later bind that names no unit cannot replace the depth
    // copy.
    glActiveTexture(GL_TEXTURE0);
    ++stats_.edgeBlendDraws;
  }

  const engine::Transform* transform = renderer->GetTransform();
  const engine::Matrix4x4 model = transform ? transform->LocalToWorldMatrix() : engine::Matrix4x4::Identity();
  glUniformMatrix4fv(uniforms.model, 1, GL_FALSE, model.Data());
  glUniformMatrix4fv(uniforms.view, 1, GL_FALSE, view.view.Data());
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, view.viewProjection.Data());
  if (lit) {
    float normal[9];
    NormalMatrix(model, normal);
    glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, normal);
    SetLights(uniforms, renderer->GetGameObject()->Layer());
  }
  BindMaterial(view, *item.material, uniforms, lit, item.blend, textures_.White());
  SetBlend(item.blend);

  // A mirroring scale turns the winding over.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Unmirrored meshes have clockwise front faces; with a negative determinant they arrive
  // counter-clockwise, and back-face culling would remove the visible side.
  glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(gpu.vertexArray);
  // With an index buffer bound, glDrawElements takes a byte offset in place of a pointer: index
  // 300 starts at byte 1200.
  const auto firstByte = static_cast<std::uintptr_t>(range.indexStart) * sizeof(std::int32_t);
  glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(firstByte));
  ++stats_.drawCalls;
  // Put back so that a mirrored mesh does not change the winding for later draws.
  glFrontFace(GL_CW);
}

}  // namespace backend::desktop
