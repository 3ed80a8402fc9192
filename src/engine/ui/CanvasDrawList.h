#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Font;
class Graphic;
class Material;
class Texture;
class Texture2D;

// What a canvas hands the renderer: its graphics' triangles in drawing order,
// already in world space (screen pixels, origin bottom-left, for an overlay
// canvas), coloured (graphic colour, tint and canvas-group alpha multiplied
// in) and clipped by their rect masks, in batches that share a texture and a
// material. The canvas rebuilds it only when something drawn changed; the
// buffers keep their storage from one rebuild to the next.
struct CanvasDrawList {
  struct Vertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
  };

  // One run of triangles drawn with one texture: texture (a sprite's page, a
  // raw image's picture, a font's atlas; upload again when its Revision
  // changes) or renderTexture; with neither the triangles are plain colour.
  struct Batch {
    const Texture2D* texture = nullptr;
    const Texture* renderTexture = nullptr;
    // Set for text: the font whose atlas texture is.
    const Font* font = nullptr;
    const Material* material = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    // The area the batch's graphics are clipped to, in the canvas's own space
    // (clipping is already applied to the vertices); hasClip false: none.
    bool hasClip = false;
    Rect clipRect;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
  // Grows by one at every rebuild, so a renderer can keep its own copy.
  std::uint64_t version = 0;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine
