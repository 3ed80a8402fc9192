#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
  if (texture == texture_ && renderTexture_ == nullptr) return;
  texture_ = std::move(texture);
  renderTexture_.reset();
  SetMaterialDirty();
}

void RawImage::SetRenderTexture(std::shared_ptr<Texture> texture) {
  if (texture == renderTexture_ && texture_ == nullptr) return;
  renderTexture_ = std::move(texture);
  texture_.reset();
  SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
  if (uvRect == uvRect_) return;
  uvRect_ = uvRect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  float width = 0.0f;
  float height = 0.0f;
  if (texture_ != nullptr) {
    width = static_cast<float>(texture_->Width());
    height = static_cast<float>(texture_->Height());
  } else if (renderTexture_ != nullptr) {
    width = static_cast<float>(renderTexture_->Width());
    height = static_cast<float>(renderTexture_->Height());
  } else {
    return;
  }
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta({width * uvRect_.width, height * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const RectTransform* transform = GetRectTransform();
  if (transform == nullptr) return;
  const Rect r = transform->GetRect();
  const Color32 color(color_);
  const Rect& uv = uvRect_;
  vertices.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), color, Vector2(uv.XMin(), uv.YMin()));
  vertices.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), color, Vector2(uv.XMin(), uv.YMax()));
  vertices.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), color, Vector2(uv.XMax(), uv.YMax()));
  vertices.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), color, Vector2(uv.XMax(), uv.YMin()));
  vertices.AddTriangle(0, 1, 2);
  vertices.AddTriangle(2, 3, 0);
}

}  // namespace engine
