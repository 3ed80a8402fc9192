#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Gives a renderer one material picked at random from a list when it starts,
// so repeated objects do not all look the same.
class RandomMaterial : public engine::ComponentClone<RandomMaterial> {
 public:
  engine::ObjectRef<engine::Renderer> targetRenderer;
  std::vector<std::shared_ptr<engine::Material>> materials;

  // An empty list or no renderer leaves the renderer as it is.
  void ChangeMaterial();

  void Start() override { ChangeMaterial(); }
};
