#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

// Plain mesh parts for the small creatures of the sea (fish, stickmen): a
// flat-coloured material and a part object that draws one mesh.
class PropBuilder {
 public:
  static std::shared_ptr<engine::Material> Flat(std::string name, const engine::Color& color);
  // A child of parent drawing the mesh, placed, turned (Euler degrees) and scaled.
  static engine::GameObject* Part(std::string name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material, const engine::Vector3& position,
                                  const engine::Vector3& eulerAngles = engine::Vector3::Zero(),
                                  const engine::Vector3& scale = engine::Vector3::One());
};
