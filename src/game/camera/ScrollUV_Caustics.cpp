/*
 * Computes a texture offset from game time on each physics step and writes it to the renderer's
 * material, until a trigger message toggles it off.
 */
#include "game/camera/ScrollUV_Caustics.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

engine::Vector2 ScrollUV_Caustics::OffsetAt(float t, float horizontalSpeed, float verticalSpeed) {
  return engine::Vector2(t * horizontalSpeed, t * verticalSpeed);
}

void ScrollUV_Caustics::Start() {
  targetRenderer = GetComponent<engine::Renderer>();
  if (targetRenderer == nullptr) SetEnabled(false);
}

void ScrollUV_Caustics::FixedUpdate() {
  if (!scrolling || targetRenderer == nullptr) return;
  engine::Material* material = targetRenderer->GetMaterial();
  if (material == nullptr) return;
  // At speed 0.25, time 8 gives offset 2. Resuming after a pause jumps to the clock's current
  // offset.
  material->SetMainTextureOffset(OffsetAt(engine::Time::GameTime(), horizontalScrollSpeed, verticalScrollSpeed));
}

bool ScrollUV_Caustics::OnMessage(std::string_view name) {
  if (name != "DoActivateTrigger") return false;
  DoActivateTrigger();
  return true;
}
