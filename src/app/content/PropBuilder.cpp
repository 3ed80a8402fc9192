/*
 * Makes the two building blocks of simple props, a coloured material and an object that draws one
 * mesh, which callers combine into larger shapes by parenting.
 */
#include "app/content/PropBuilder.h"

#include <utility>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

// Each call makes a new material, even for a name used before, so recolouring one leaves the
// others alone.
std::shared_ptr<engine::Material> PropBuilder::Flat(std::string name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  material->SetName(std::move(name));
  material->SetColor(color);
  return material;
}

// The mesh and material are held as shared pointers, so a caller can give one material to several
// parts.
engine::GameObject* PropBuilder::Part(std::string name, engine::Transform* parent,
                                      std::shared_ptr<engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const engine::Vector3& position, const engine::Vector3& eulerAngles,
                                      const engine::Vector3& scale) {
  engine::GameObject* part = engine::GameObject::Create(std::move(name), parent);
  engine::Transform* transform = part->GetTransform();
  transform->SetLocalPosition(position);
  transform->SetLocalEulerAngles(eulerAngles);
  transform->SetLocalScale(scale);
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return part;
}
