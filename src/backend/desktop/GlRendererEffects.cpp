/*
 * Turns trails, 3D text and lens flares into triangles on the CPU, and particles into one
 * instanced draw of camera-facing quads. The first three clear and refill the shared stream
 * vectors, then hand them to DrawStream, which uploads them and draws them with the unlit program.
 * Because those vectors are shared, each effect must finish its draw before the next one starts
 * filling. Particles bypass the stream and use their own scratch vectors, vertex array and
 * program. GL state carries over between draws: face culling stays off afterwards, while
 * DrawStream turns depth testing back on.
 */
#include <algorithm>
#include <cmath>

#include "backend/desktop/GlRenderer.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerationSettings.h"

namespace backend::desktop {
namespace {

// World units per font pixel of 3D text.
constexpr float kTextUnitsPerPixel = 0.1f;

engine::CanvasDrawList::Vertex MakeVertex(const engine::Vector3& position, engine::Color32 color,
                                          engine::Vector2 uv) {
  return engine::CanvasDrawList::Vertex{position, color, uv};
}

}  // namespace

// Leaves streamArray_ bound, which the draw call in DrawStream relies on. The vertex array must be
// bound before the index buffer, since the index buffer binding is stored in whichever vertex
// array is current.
void GlRenderer::UploadStream(const engine::CanvasDrawList::Vertex* vertices, std::size_t vertexCount,
                              const std::uint32_t* indices, std::size_t indexCount) {
  glBindVertexArray(streamArray_);
  const auto vertexBytes = static_cast<GLsizeiptr>(vertexCount * sizeof(engine::CanvasDrawList::Vertex));
  const auto indexBytes = static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t));
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
  // Capacity at least doubles when it grows and never shrinks here, so slowly growing geometry
  // does not resize on every draw: with 1000 bytes held, a need of 1200 gives 2000, and a need of
  // 5000 gives 5000.
  if (vertexBytes > streamVertexCapacity_) streamVertexCapacity_ = std::max<GLsizeiptr>(vertexBytes, 2 * streamVertexCapacity_);
  // Orphaning the store lets the driver hand over fresh memory instead of
  // waiting for the draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, streamVertexCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
  if (indexBytes > streamIndexCapacity_) streamIndexCapacity_ = std::max<GLsizeiptr>(indexBytes, 2 * streamIndexCapacity_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, streamIndexCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices);
}

// Draws whatever the stream vectors hold, so the caller fills them first; an empty index list
// draws nothing and touches no GL state. Vertices are in the space that model maps to the world.
void GlRenderer::DrawStream(const View& view, const engine::Matrix4x4& model, const engine::Material* material,
                            Blend blend, GLuint texture, bool depthTest) {
  if (streamIndexData_.empty()) return;
  UploadStream(streamVertexData_.data(), streamVertexData_.size(), streamIndexData_.data(), streamIndexData_.size());
  unlit_.Use();
  const ForwardUniforms& u = unlitUniforms_;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, model.Data());
  glUniformMatrix4fv(u.view, 1, GL_FALSE, view.view.Data());
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.Data());
  if (material != nullptr) {
    // The texture is passed as the fallback for the material. White means the stream has no
    // texture of its own, in which case the binding made here stands.
    BindMaterial(view, *material, u, false, blend, texture);
    // The stream's own texture (font atlas, glow) wins over the material's.
    if (texture != textures_.White()) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
    }
  } else {
    // The depth test flag doubles as the fog switch: geometry placed in the world gets both, and
    // the flat flare overlay gets neither.
    BindWithoutMaterial(u, texture, blend, depthTest);
  }
  SetBlend(blend);
  // Ribbons and text quads can be seen from either side, so neither winding may be culled.
  glDisable(GL_CULL_FACE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(streamIndexData_.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawParticles(const View& view, const DrawItem& item) {
  const auto* system = static_cast<const engine::ParticleSystem*>(item.object);
  const int count = system->ParticleCount();
  if (count <= 0) return;
  // The scratch vectors only grow, so they may be longer than this system needs. Only the first
  // copied entries belong to it, and size() must not be used as the particle count.
  if (particleScratch_.size() < static_cast<std::size_t>(count)) particleScratch_.resize(static_cast<std::size_t>(count));
  if (instanceScratch_.size() < static_cast<std::size_t>(count)) instanceScratch_.resize(static_cast<std::size_t>(count));
  const int copied = system->GetParticles(particleScratch_.data(), count);

  const engine::Transform* transform = system->GetTransform();
  const bool local = system->SimulationSpace() == engine::ParticleSystemSimulationSpace::Local && transform;
  const engine::Matrix4x4 toWorld = local ? transform->LocalToWorldMatrix() : engine::Matrix4x4::Identity();
  float scale = 1.0f;
  if (local) {
    const engine::Vector3 s = transform->LossyScale();
    // A particle has a single size, so an uneven scale is reduced to its largest axis by
    // magnitude: a scale of (1, -3, 2) enlarges particles by 3. World-space particles keep a scale
    // of 1.
    scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  for (int i = 0; i < copied; ++i) {
    const engine::Particle& p = particleScratch_[static_cast<std::size_t>(i)];
    const engine::Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    instanceScratch_[static_cast<std::size_t>(i)] = ParticleInstance{
        at.x, at.y, at.z, p.startSize * scale, p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a,
        p.rotation};
  }
  stats_.particles += copied;

  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  const auto bytes = static_cast<GLsizeiptr>(static_cast<std::size_t>(copied) * sizeof(ParticleInstance));
  if (bytes > particleCapacity_) particleCapacity_ = std::max<GLsizeiptr>(bytes, 2 * particleCapacity_);
  glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceScratch_.data());

  particle_.Use();
  const ForwardUniforms& u = particleUniforms_;
  glUniformMatrix4fv(u.view, 1, GL_FALSE, view.view.Data());
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.Data());
  // The quads are spanned by the camera's own right and up axes, which is why no model matrix is
  // set here.
  glUniform3f(u.cameraRight, view.right.x, view.right.y, view.right.z);
  glUniform3f(u.cameraUp, view.up.x, view.up.y, view.up.z);
  if (item.material != nullptr) {
    BindMaterial(view, *item.material, u, false, item.blend, textures_.SoftDisc());
  } else {
    BindWithoutMaterial(u, textures_.SoftDisc(), item.blend, true);
  }
  SetBlend(item.blend);
  glDisable(GL_CULL_FACE);
  // Four strip corners are drawn once per particle, so the whole system costs one draw call.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, copied);
  ++stats_.drawCalls;
}

// Builds a ribbon with two vertices per point, widened across the line of sight so that it faces
// the camera.
void GlRenderer::DrawTrail(const View& view, const DrawItem& item) {
  const auto* trail = static_cast<const engine::TrailRenderer*>(item.object);
  const auto& points = trail->Points();
  const engine::Transform* transform = trail->GetTransform();
  if (transform == nullptr || points.empty()) return;
  streamVertexData_.clear();
  streamIndexData_.clear();
  const float now = engine::Time::GameTime();
  // The floor keeps the age division below finite when the trail's time is zero or negative.
  const float lifetime = std::max(trail->Time(), 1e-4f);
  const engine::Vector3 head = transform->Position();
  // The points oldest first, then the object where it is now.
  const std::size_t count = points.size() + 1;
  const auto pointAt = [&](std::size_t i) { return i < points.size() ? points[i].position : head; };
  const auto ageAt = [&](std::size_t i) { return i < points.size() ? now - points[i].time : 0.0f; };
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Vector3 p = pointAt(i);
    // The direction at a point runs from its previous to its next neighbour, which smooths the
    // bends. The two ends use themselves in place of the missing neighbour.
    const engine::Vector3 previous = pointAt(i == 0 ? 0 : i - 1);
    const engine::Vector3 next = pointAt(i + 1 < count ? i + 1 : i);
    engine::Vector3 along = next - previous;
    // Coinciding neighbours give no direction, so the camera's right axis stands in.
    if (along.SqrMagnitude() < 1e-12f) along = view.right;
    engine::Vector3 side = engine::Vector3::Cross(along, view.position - p).Normalized();
    // The cross product vanishes when the trail points straight at the camera; the up axis still
    // gives the ribbon a width.
    if (side.SqrMagnitude() < 1e-12f) side = view.up;
    // Width follows age, not position along the trail: with a lifetime of 2, an age of 0.5 gives t
    // = 0.25, so a trail going from width 1 to 0 is 0.75 wide there. The head has age 0 and takes
    // the start width.
    const float t = engine::Mathf::Clamp01(ageAt(i) / lifetime);
    const float width = engine::Mathf::Lerp(trail->StartWidth(), trail->EndWidth(), t);
    const float u = static_cast<float>(i) / static_cast<float>(count - 1 > 0 ? count - 1 : 1);
    const engine::Color32 white(255, 255, 255, 255);
    streamVertexData_.push_back(MakeVertex(p + side * (0.5f * width), white, engine::Vector2(u, 1.0f)));
    streamVertexData_.push_back(MakeVertex(p - side * (0.5f * width), white, engine::Vector2(u, 0.0f)));
    if (i > 0) {
      const auto base = static_cast<std::uint32_t>(2 * (i - 1));
      // Point i owns vertices 2i and 2i + 1. For i = 2, base is 2 and the triangles are 2, 3, 4
      // and 4, 3, 5, joining the previous pair to this one.
      for (const std::uint32_t index : {base, base + 1, base + 2, base + 2, base + 1, base + 3}) {
        streamIndexData_.push_back(index);
      }
    }
  }
  DrawStream(view, engine::Matrix4x4::Identity(), item.material, item.blend, textures_.White(), true);
}

void GlRenderer::DrawText(const View& view, const DrawItem& item) {
  const auto* text = static_cast<const engine::TextMesh*>(item.object);
  std::shared_ptr<engine::Font> font = text->GetFont() ? text->GetFont() : engine::Font::GetDefault();
  if (!font) return;
  engine::TextGenerationSettings settings;
  // The settings hold a raw pointer; the local shared pointer keeps the font alive until the draw
  // is done.
  settings.font = font.get();
  settings.color = text->GetColor();
  settings.fontSize = text->FontSize() > 0 ? text->FontSize() : engine::Font::DefaultSize;
  settings.textAnchor = text->Anchor();
  settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  settings.generationExtents = engine::Vector2(0.0f, 0.0f);
  if (!textGenerator_.Populate(text->Text(), settings)) return;

  streamVertexData_.clear();
  streamIndexData_.clear();
  const auto& verts = textGenerator_.Verts();
  // Every four vertices form one quad, and an incomplete group at the end is skipped: 10 vertices
  // give quads at 0 and 4.
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    const auto base = static_cast<std::uint32_t>(streamVertexData_.size());
    for (std::size_t k = 0; k < 4; ++k) {
      const engine::UIVertex& v = verts[i + k];
      streamVertexData_.push_back(MakeVertex(v.position * kTextUnitsPerPixel, v.color, v.uv0));
    }
    // Corners run around the quad, so the second triangle closes back to the first corner, unlike
    // the side-by-side pairs of a trail.
    for (const std::uint32_t index : {base, base + 1, base + 2, base + 2, base + 3, base}) {
      streamIndexData_.push_back(index);
    }
  }
  const engine::Transform* transform = text->GetTransform();
  const engine::Matrix4x4 model = transform ? transform->LocalToWorldMatrix() : engine::Matrix4x4::Identity();
  // The glyphs come from the font's atlas whatever the material's texture.
  if (!font->AtlasTexture()) return;
  const GLuint atlas = textures_.Get(*font->AtlasTexture());
  // Text blends by alpha whatever blend the item carries.
  DrawStream(view, model, item.material, Blend::Alpha, atlas, true);
}

void GlRenderer::DrawFlares(const View& view, const engine::Camera& camera) {
  if (flares_.empty()) return;
  const engine::Rect rect = camera.PixelRect();
  const float w = std::max(rect.width, 1.0f);
  const float h = std::max(rect.height, 1.0f);
  // Flares are drawn in the camera's pixels, over everything it drew.
  View flat = view;
  flat.view = engine::Matrix4x4::Identity();
  // One unit is one pixel of the camera's rect, so the quads below can be built directly in
  // pixels.
  flat.viewProjection = engine::Matrix4x4::Ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
  streamVertexData_.clear();
  streamIndexData_.clear();
  const auto quad = [&](float cx, float cy, float size, const engine::Color& color) {
    const auto base = static_cast<std::uint32_t>(streamVertexData_.size());
    const engine::Color32 c(color);
    const float half = 0.5f * size;
    streamVertexData_.push_back(MakeVertex({cx - half, cy - half, 0.0f}, c, {0.0f, 0.0f}));
    streamVertexData_.push_back(MakeVertex({cx - half, cy + half, 0.0f}, c, {0.0f, 1.0f}));
    streamVertexData_.push_back(MakeVertex({cx + half, cy + half, 0.0f}, c, {1.0f, 1.0f}));
    streamVertexData_.push_back(MakeVertex({cx + half, cy - half, 0.0f}, c, {1.0f, 0.0f}));
    for (const std::uint32_t index : {base, base + 1, base + 2, base + 2, base + 3, base}) {
      streamIndexData_.push_back(index);
    }
  };
  for (const engine::LensFlare* flare : flares_) {
    const engine::GameObject* object = flare->GetGameObject();
    const engine::Transform* transform = flare->GetTransform();
    if (object == nullptr || transform == nullptr || (view.mask & (1 << (object->Layer() & 31))) == 0) continue;
    const engine::Vector4 clip = view.viewProjection * engine::Vector4(transform->Position(), 1.0f);
    // A point behind the camera has no valid projection; dividing by a negative w would mirror it
    // into view.
    if (clip.w <= 0.0f) continue;
    const float nx = clip.x / clip.w;
    const float ny = clip.y / clip.w;
    // The view ends at 1; the margin up to 1.2 keeps a glow whose centre has just left the screen.
    if (std::fabs(nx) > 1.2f || std::fabs(ny) > 1.2f) continue;
    const float px = (nx * 0.5f + 0.5f) * w;
    const float py = (ny * 0.5f + 0.5f) * h;
    const float brightness = std::max(flare->Brightness(), 0.0f);
    const engine::Color color = flare->GetColor();
    // Sizes scale with the view's height, so flares keep their proportions at any resolution: at
    // height 600 and brightness 1, the glow is 360 pixels wide and the ghosts 72 and 120.
    quad(px, py, 0.6f * h * brightness, engine::Color(color.r, color.g, color.b, 0.8f * color.a));
    // Two ghosts mirrored through the centre of the view, as a lens makes them.
    const float gx = w * 0.5f - px;
    // The offset points from the flare to the centre. In a view 800 wide with the flare at x =
    // 600, gx is -200 and the ghosts land at 300 and 180.
    const float gy = h * 0.5f - py;
    quad(w * 0.5f + gx * 0.5f, h * 0.5f + gy * 0.5f, 0.12f * h * brightness,
         engine::Color(color.r, color.g, color.b, 0.35f * color.a));
    quad(w * 0.5f + gx * 1.1f, h * 0.5f + gy * 1.1f, 0.2f * h * brightness,
         engine::Color(color.r, color.g, color.b, 0.25f * color.a));
  }
  // All flares go out in one additive draw without depth testing, so geometry in front does not
  // hide them.
  DrawStream(flat, engine::Matrix4x4::Identity(), nullptr, Blend::Additive, textures_.Glow(), false);
}

}  // namespace backend::desktop
