#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;
class Texture2D;

// A whole texture drawn in the element's rectangle, without a sprite: the
// target of a video player, or a render texture. uvRect picks the part of
// the texture shown (0..1, origin bottom-left).
class RawImage : public ComponentClone<RawImage, Graphic> {
 public:
  const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
  // Setting one kind of texture clears the other.
  void SetTexture(std::shared_ptr<Texture2D> texture);
  const std::shared_ptr<Texture>& GetRenderTexture() const { return renderTexture_; }
  void SetRenderTexture(std::shared_ptr<Texture> texture);
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uvRect);

  const Texture2D* MainTexture() const override { return texture_.get(); }
  const Texture* MainRenderTexture() const override { return renderTexture_.get(); }
  // Sizes the element to the shown part of the texture in pixels.
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<Texture> renderTexture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
