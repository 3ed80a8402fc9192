/*
 * Draws a model into a pixel buffer with a small software rasteriser. Collect flattens the meshes
 * into coloured triangles already turned to the viewer; Render fits them to the picture, fills
 * them through a depth buffer at the larger size, averages the samples down and lays the outline
 * underneath. Install connects this to the sprite builder with a callback that looks the model up
 * by character id at the moment of painting. Failure is reported by a false result, before the
 * output buffer is touched.
 */
#include "app/content/CharacterPreviewArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "data/ResourceManager.h"
#include "data/SpriteAtlasBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Color;
using engine::Vector3;

// Rendered this many times larger, then averaged down: smooth edges.
constexpr int kSupersample = 3;
// Share of the picture kept free on each side. 0.08 leaves 84 percent for the longer side of the
// model.
constexpr float kMargin = 0.08f;

// Corners are in view space, where a smaller z is nearer to the viewer. The colour is the
// material's, before lighting.
struct Triangle {
  Vector3 a, b, c;
  Color colour;
};

// The model seen from its left side, turned a little toward the viewer and
// down, so the head points left and the back shows.
Vector3 View(const Vector3& p) {
  // The right-hand factor applies first: the model turns about its vertical axis, then the result
  // tilts. Swapping the factors would tilt it sideways.
  static const engine::Quaternion turn = engine::Quaternion::Euler(12.0f, 0.0f, 0.0f) *
                                         engine::Quaternion::Euler(0.0f, -62.0f, 0.0f);
  return turn * p;
}

void Collect(const engine::GameObject& model, std::vector<Triangle>& out) {
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  // Inactive objects are asked for too, so a model whose root is inactive still yields its
  // renderers. The loop then drops those that are switched off themselves. The crown uses a plain
  // MeshRenderer and is not gathered.
  model.GetComponentsInChildren(renderers, true);
  // Cancels the root's own transform, so where the model stands in the scene does not change its
  // picture.
  const engine::Matrix4x4 toModel = model.GetTransform()->LocalToWorldMatrix().Inverse();
  for (const engine::SkinnedMeshRenderer* renderer : renderers) {
    const std::shared_ptr<engine::Mesh>& mesh = renderer->GetSharedMesh();
    if (mesh == nullptr || !renderer->GetGameObject()->ActiveSelf()) continue;
    const engine::Matrix4x4 m = toModel * renderer->GetTransform()->LocalToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    const auto& materials = renderer->GetSharedMaterials();
    for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
      // Grey stands in for a sub-mesh that has no material.
      Color colour(0.6f, 0.6f, 0.6f, 1.0f);
      if (sub < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(sub)] != nullptr) {
        colour = materials[static_cast<std::size_t>(sub)]->GetColor();
      }
      const auto indices = mesh->GetTriangles(sub);
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        out.push_back({View(m.MultiplyPoint3x4(vertices[static_cast<std::size_t>(indices[i])])),
                       View(m.MultiplyPoint3x4(vertices[static_cast<std::size_t>(indices[i + 1])])),
                       View(m.MultiplyPoint3x4(vertices[static_cast<std::size_t>(indices[i + 2])])), colour});
      }
    }
  }
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line p lies.
// For a (0,0), b (4,0) and p (0,3) it gives 4 * 3 - 0 * 0 = 12.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

bool CharacterPreviewArt::Render(const engine::GameObject& model, int size, std::vector<std::uint8_t>& rgba) {
  std::vector<Triangle> triangles;
  Collect(model, triangles);
  if (triangles.empty() || size <= 0) return false;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const Triangle& t : triangles) {
    for (const Vector3* p : {&t.a, &t.b, &t.c}) {
      minX = std::min(minX, p->x);
      maxX = std::max(maxX, p->x);
      minY = std::min(minY, p->y);
      maxY = std::max(maxY, p->y);
    }
  }
  const int big = size * kSupersample;
  // The longer side sets one scale for both axes, so the proportions hold. A zero span would
  // divide by zero below.
  const float span = std::max(maxX - minX, maxY - minY);
  if (span <= 0.0f) return false;
  // With size 100 the canvas is 300 wide, and a span of 4 gives 300 * 0.84 / 4 = 63 pixels per
  // unit. For x from -1 to 3 the offset is 150 - 63 = 87, so the middle, x = 1, lands on pixel
  // 150.
  const float scale = static_cast<float>(big) * (1.0f - 2.0f * kMargin) / span;
  const float offsetX = static_cast<float>(big) * 0.5f - (minX + maxX) * 0.5f * scale;
  const float offsetY = static_cast<float>(big) * 0.5f - (minY + maxY) * 0.5f * scale;
  const auto sx = [&](const Vector3& p) { return p.x * scale + offsetX; };
  const auto sy = [&](const Vector3& p) { return p.y * scale + offsetY; };

  // Depth starts at the farthest value so the first triangle on a pixel wins. Colour starts clear,
  // and its zero alpha later marks samples nothing covered.
  std::vector<float> depth(static_cast<std::size_t>(big) * big, std::numeric_limits<float>::max());
  std::vector<Color> colour(static_cast<std::size_t>(big) * big, Color::Clear());
  const Vector3 light = Vector3(-0.35f, 0.75f, -0.55f).Normalized();
  for (const Triangle& t : triangles) {
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
    // A triangle without area has no direction to normalise.
    if (normal.SqrMagnitude() <= 0.0f) continue;
    normal = normal.Normalized();
    // The viewer looks along +z: whichever way a face winds, its front is lit.
    if (normal.z > 0.0f) normal = normal * -1.0f;
    // Runs from 0.45 for faces turned away from the light to 1.15 for those facing it, which is
    // why the channels are capped at 1.
    const float shade = 0.45f + 0.7f * std::max(0.0f, Vector3::Dot(normal, light));
    const Color shaded(std::min(1.0f, t.colour.r * shade), std::min(1.0f, t.colour.g * shade),
                       std::min(1.0f, t.colour.b * shade), 1.0f);
    const float ax = sx(t.a), ay = sy(t.a), bx = sx(t.b), by = sy(t.b), cx = sx(t.c), cy = sy(t.c);
    const float area = Edge(ax, ay, bx, by, cx, cy);
    // A triangle seen edge-on has no area on screen, and the weights below divide by it.
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Dividing by the signed area makes the weights positive inside the triangle for either
        // winding. Each weight belongs to the corner opposite its edge, so w0 goes with t.a.
        const float w0 = Edge(bx, by, cx, cy, px, py) / area;
        const float w1 = Edge(cx, cy, ax, ay, px, py) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * t.a.z + w1 * t.b.z + w2 * t.c.z;
        const std::size_t at = static_cast<std::size_t>(y) * big + x;
        // At equal depth the triangle drawn first stays.
        if (z >= depth[at]) continue;
        depth[at] = z;
        colour[at] = shaded;
      }
    }
  }

  std::vector<float> cover(static_cast<std::size_t>(size) * size, 0.0f);
  std::vector<Color> tint(static_cast<std::size_t>(size) * size, Color::Clear());
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
      for (int sy2 = 0; sy2 < kSupersample; ++sy2) {
        for (int sx2 = 0; sx2 < kSupersample; ++sx2) {
          const Color& c = colour[static_cast<std::size_t>(y * kSupersample + sy2) * big + x * kSupersample + sx2];
          // Weighting by alpha keeps clear samples from darkening the edge. With 4 of 9 samples
          // red, r and a are both 4: the tint is full red and the cover is 4 / 9.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      cover[at] = a / static_cast<float>(kSupersample * kSupersample);
      if (a > 0.0f) tint[at] = Color(r / a, g / a, b / a, 1.0f);
    }
  }
  // A dark outline around the silhouette keeps the creature readable on the
  // light cell, and its shape clear when it shows as a locked black figure.
  const Color ink(0.04f, 0.12f, 0.24f, 1.0f);
  constexpr int kRing = 2;
  // The caller's buffer is replaced only here, after the last point that can fail.
  rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      float edge = 0.0f;
      for (int dy = -kRing; dy <= kRing; ++dy) {
        for (int dx = -kRing; dx <= kRing; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // The limit of 5 rounds the ring: an offset of (2, 1) counts, the corner (2, 2) with 8
          // does not.
          if (nx < 0 || ny < 0 || nx >= size || ny >= size || dx * dx + dy * dy > kRing * kRing + 1) continue;
          edge = std::max(edge, cover[static_cast<std::size_t>(ny) * size + nx]);
        }
      }
      const float a = cover[at];
      // The ink shows only where the creature leaves room. A cover of 0.25 beside a fully covered
      // pixel gives 0.75 ink and an alpha of 1.
      const float alpha = a + edge * (1.0f - a);
      if (alpha <= 0.0f) continue;
      const Color& c = tint[at];
      const float under = edge * (1.0f - a);
      // Dividing by alpha stores the plain colour, not one already multiplied by its alpha.
      rgba[at * 4] = byte((c.r * a + ink.r * under) / alpha);
      rgba[at * 4 + 1] = byte((c.g * a + ink.g * under) / alpha);
      rgba[at * 4 + 2] = byte((c.b * a + ink.b * under) / alpha);
      rgba[at * 4 + 3] = byte(alpha);
    }
  }
  return true;
}

void CharacterPreviewArt::Install(ResourceManager& registry) {
  // The callback can outlive the registry, so it keeps an ObjectRef and checks it for null on each
  // call instead of holding a raw pointer.
  const engine::ObjectRef<ResourceManager> source(&registry);
  SpriteAtlasBuilder::SetPreviewPainter([source](int characterId, int size, std::vector<std::uint8_t>& rgba) {
    const ResourceManager* live = source.Get();
    // The list is read when a picture is painted, so Install may run before the models are filled
    // in. Until then, and for an id out of range, the painter returns false.
    if (live == nullptr || characterId < 0 ||
        characterId >= static_cast<int>(live->characterModelList.size())) {
      return false;
    }
    const engine::GameObject* model = live->characterModelList[static_cast<std::size_t>(characterId)];
    return model != nullptr && Render(*model, size, rgba);
  });
}
