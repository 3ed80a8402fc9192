/*
 * Makes a trigger box that carries a Jumper, either as a template to copy or as an object placed
 * under a parent. Both ways finish in MakeJumper, so the two differ only in how the object comes
 * to be and where it stands.
 */
#include "app/content/JumperContent.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/creatures/Jumper.h"

namespace {

void MakeJumper(engine::GameObject& object, const engine::Vector3& size, bool moveRight) {
  auto* volume = object.AddComponent<engine::BoxCollider>();
  volume->SetSize(size);
  volume->SetIsTrigger(true);
  object.AddComponent<Jumper>()->MoveRight = moveRight;
}

}  // namespace

engine::GameObject* JumperContent::BuildJumper(const engine::Vector3& size, bool moveRight) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kTemplateName);
  MakeJumper(*root, size, moveRight);
  return root;
}

engine::GameObject* JumperContent::AddJumper(engine::Transform* parent, const engine::Vector3& position,
                                             const engine::Vector3& size, bool moveRight) {
  engine::GameObject* object = engine::GameObject::Create(kTemplateName, parent);
  // Set as a position in the world, so an offset of the parent is not added.
  object->GetTransform()->SetPosition(position);
  MakeJumper(*object, size, moveRight);
  return object;
}
