#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// One place (stage) on a planet model: its name and the turn that brings it
// to the front, set with the scene; its marker point and its plate and
// decoration looks, taken when the model is created.
struct PlanetPlaceInfo {
  // "Comming Soon" on a model's first place marks a planet not open yet.
  std::string Name;
  // Euler degrees of the model's local rotation that faces this place to the viewer.
  engine::Vector3 Rotation;
  // The marker point in the local space of the model's "Collider" child.
  engine::Vector3 Position;
  engine::Ref<engine::MeshRenderer> PlateRenderer;
  std::shared_ptr<engine::Material> PlateInitMaterial;
  std::vector<engine::Ref<engine::MeshRenderer>> DecoRenderers;
  // Every deco renderer's materials, in renderer order, one flat list.
  std::vector<std::shared_ptr<engine::Material>> DecoInitMaterials;
};
