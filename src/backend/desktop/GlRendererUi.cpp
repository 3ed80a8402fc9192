/*
 * Draws canvas lists as indexed triangles through the unlit program, for cameras and for the
 * screen. SortedRootCanvases refills canvases_ for one target, and DrawCameraCanvases and
 * OnEndFrame use it at once, since the next call replaces it. Camera canvases are depth tested,
 * while OnEndFrame lays the overlays and then the immediate GUI over the screen in pixels and
 * closes the frame.
 */
#include "backend/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RenderMode.h"

namespace backend::desktop {

// Model and view are identity because the vertices already lie in the space viewProjection
// expects. An empty list returns before any state is changed.
void GlRenderer::DrawCanvasList(const engine::CanvasDrawList& list, const engine::Matrix4x4& viewProjection,
                                bool depthTest) {
  if (list.indices.empty() || list.batches.empty()) return;
  ++stats_.canvases;
  UploadStream(list.vertices.data(), list.vertices.size(), list.indices.data(), list.indices.size());
  unlit_.Use();
  const ForwardUniforms& u = unlitUniforms_;
  const engine::Matrix4x4 identity = engine::Matrix4x4::Identity();
  glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.Data());
  glUniformMatrix4fv(u.view, 1, GL_FALSE, identity.Data());
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.Data());
  glUniform4f(u.color, 1.0f, 1.0f, 1.0f, 1.0f);
  glUniform4f(u.mainTexST, 1.0f, 1.0f, 0.0f, 0.0f);
  glUniform1i(u.mainTex, 0);
  glUniform1i(u.fogMode, 0);
  SetBlend(Blend::Alpha);
  // Shows triangles from both sides. DrawMesh turns culling on again for itself.
  glDisable(GL_CULL_FACE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glActiveTexture(GL_TEXTURE0);
  for (const engine::CanvasDrawList::Batch& batch : list.batches) {
    if (batch.indexCount <= 0) continue;
    // White leaves the vertex colour as it is, for batches that name no texture.
    GLuint texture = textures_.White();
    if (batch.texture != nullptr) {
      texture = textures_.Get(*batch.texture);
    } else if (batch.font != nullptr && batch.font->AtlasTexture()) {
      texture = textures_.Get(*batch.font->AtlasTexture());
    } else if (batch.renderTexture != nullptr) {
      texture = textures_.GetAny(batch.renderTexture);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // The offset is in bytes: firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  // Restored even after an overlay, as the scene draws rely on depth testing.
  glEnable(GL_DEPTH_TEST);
  SetBlend(Blend::Opaque);
}

// A null camera selects the overlay canvases and the camera-space ones that have no camera of
// their own.
void GlRenderer::SortedRootCanvases(const engine::Camera* camera) {
  // The same canvases and order as Canvas::RootCanvasesInDrawOrder (sorting
  // order, then enable order), without the allocation of its stable sort.
  canvases_.clear();
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
    if (!canvas->IsRootCanvas()) continue;
    const engine::RenderMode mode = canvas->GetRenderMode();
    const bool drawn = camera == nullptr ? mode == engine::RenderMode::ScreenSpaceOverlay ||
                                               (mode == engine::RenderMode::ScreenSpaceCamera &&
                                                canvas->WorldCamera() == nullptr)
                                         : mode == engine::RenderMode::ScreenSpaceCamera &&
                                               canvas->WorldCamera() == camera;
    if (!drawn) continue;
    canvases_.push_back(canvas);
    // Moves the new canvas back past larger orders. Equal orders do not swap, so 1, 0, 1 becomes
    // 0, 1, 1 with the two 1s still in enable order.
    for (std::size_t j = canvases_.size() - 1;
         j > 0 && canvases_[j]->SortingOrder() < canvases_[j - 1]->SortingOrder(); --j) {
      std::swap(canvases_[j], canvases_[j - 1]);
    }
  }
}

void GlRenderer::DrawCameraCanvases(const View& view, const engine::Camera& camera) {
  SortedRootCanvases(&camera);
  for (const engine::Canvas* canvas : canvases_) {
    // Placed in front of the camera in world space: drawn through it,
    // against what it drew.
    DrawCanvasList(canvas->DrawList(), view.viewProjection, true);
  }
}

void GlRenderer::OnEndFrame() {
  if (!ready_ || !inFrame_ || !screen_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, screen_->Framebuffer());
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // Overlay vertices are screen pixels, origin bottom-left; their z plays no part.
  const engine::Matrix4x4 pixels = engine::Matrix4x4::Ortho(0.0f, static_cast<float>(width_), 0.0f,
                                                            static_cast<float>(height_), -100000.0f, 100000.0f);
  SortedRootCanvases(nullptr);
  for (const engine::Canvas* canvas : canvases_) DrawCanvasList(canvas->DrawList(), pixels, false);
  // Drawn last without a depth test, so it covers the canvases.
  DrawCanvasList(engine::ImmediateGui::DrawList(), pixels, false);
  // glClear obeys the depth mask, so a mask left off would keep a later depth clear from working.
  glDepthMask(GL_TRUE);
  inFrame_ = false;
}

}  // namespace backend::desktop
