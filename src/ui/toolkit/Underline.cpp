/*
 * Appends a single quad below the text's mesh, spanning from the first character to the last.
 * Awake needs a Text with a font and subscribes to its material changes, so that the fill glyph is
 * requested again after each. ModifyMesh measures the finished character quads, then looks up that
 * glyph's texture coordinates for the line.
 */
#include "ui/toolkit/Underline.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/math/Color32.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CharacterInfo.h"
#include "engine/ui/Font.h"

std::vector<engine::UIVertex> Underline::StreamBuffer;
std::array<engine::UIVertex, 4> Underline::QuadBuffer;

namespace {

constexpr char32_t kFillCharacter = U'*';

}  // namespace

void Underline::Awake() {
  text = GetComponent<engine::Text>();
  engine::Text* label = text.Get();
  if (label == nullptr) {
    engine::Destroy(this);
    engine::Log::Warning("Underline on '" + GetGameObject()->Name() + "' has no Text");
    return;
  }
  if (!label->GetFont()) {
    engine::Destroy(this);
    engine::Log::Warning("Text.font is null");
    return;
  }
  materialListener_ = label->RegisterDirtyMaterialCallback([this] { RequestFillGlyph(); });
  RequestFillGlyph();
}

void Underline::OnDestroy() {
  // The callback captures this, so the subscription must not outlive the component.
  materialListener_.Get().Reset();
}

void Underline::RequestFillGlyph() {
  engine::Text* label = text.Get();
  if (label == nullptr || !label->GetFont()) return;
  // Size and style must match those used in GetFillUV, because glyphs are looked up by both.
  label->GetFont()->RequestCharactersInTexture("*", label->FontSize(), label->GetFontStyle());
}

engine::Vector2 Underline::GetFillUV() {
  engine::Text* label = text.Get();
  engine::CharacterInfo info;
  if (label == nullptr || !label->GetFont() ||
      !label->GetFont()->GetCharacterInfo(kFillCharacter, info, label->FontSize(), label->GetFontStyle())) {
    engine::Log::Warning("GetCharacterInfo failed");
    return engine::Vector2::Zero();
  }
  return (info.uvBottomLeft + info.uvBottomRight + info.uvTopLeft + info.uvTopRight) * 0.25f;
}

void Underline::ModifyMesh(engine::VertexHelper& vertices) {
  // The line spans from the first character quad's corner 3: at least one whole quad.
  if (!IsActiveAndEnabled() || vertices.CurrentVertCount() < 4) return;

  vertices.GetUIVertexStream(StreamBuffer);
  const int streamLength = static_cast<int>(StreamBuffer.size());
  // For q character quads the stream holds 6q vertices: this is 4q - 2, the
  // bottom-right corner of the last quad.
  const int lastIndex = (2 * streamLength) / 3 - 2;
  // Three characters give a stream of 18 and index 10 of 12 vertices. An empty stream gives -2 and
  // is rejected here.
  if (lastIndex < 0 || lastIndex >= vertices.CurrentVertCount()) return;

  engine::UIVertex first;
  vertices.PopulateUIVertex(first, 3);
  engine::UIVertex last;
  vertices.PopulateUIVertex(last, lastIndex);
  const float x0 = first.position.x;
  const float x1 = last.position.x;
  // With bottoms at -10 and -12 the mean is -11; the default offset 1 and thickness 2 put the line
  // between -12 and -14.
  const float y = (first.position.y + last.position.y) * 0.5f;
  const float top = y - LineOffset;
  const float bottom = top - LineThickness;

  // The last vertex now serves as a template for the new quad; its position was read above and is
  // replaced for each corner.
  last.color = engine::Color32(UnderlineColor);
  last.uv0 = GetFillUV();
  // Listed from top left through top right and bottom right to bottom left. All four share one
  // texture coordinate, so the fill is uniform.
  const engine::Vector3 corners[4] = {{x0, top, 0.0f}, {x1, top, 0.0f}, {x1, bottom, 0.0f}, {x0, bottom, 0.0f}};
  for (std::size_t k = 0; k < QuadBuffer.size(); ++k) {
    QuadBuffer[k] = last;
    QuadBuffer[k].position = corners[k];
  }
  vertices.AddUIVertexQuad(QuadBuffer);
}
