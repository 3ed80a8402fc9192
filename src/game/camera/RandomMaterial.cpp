/*
 * Assigns the renderer's shared material from a randomly drawn index into the list.
 */
#include "game/camera/RandomMaterial.h"

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void RandomMaterial::ChangeMaterial() {
  engine::Renderer* renderer = targetRenderer.Get();
  if (renderer == nullptr || materials.empty()) return;
  // Three materials give index 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(materials.size()));
  renderer->SetSharedMaterial(materials[static_cast<std::size_t>(index)]);
}
