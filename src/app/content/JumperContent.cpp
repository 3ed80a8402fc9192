#include "app/content/JumperContent.h"

#include "engine/physics/BoxCollider.h"
#include "game/creatures/Jumper.h"

engine::GameObject* JumperContent::BuildJumper(const engine::Vector3& size, bool moveRight) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kTemplateName);
  auto* volume = root->AddComponent<engine::BoxCollider>();
  volume->SetSize(size);
  volume->SetIsTrigger(true);
  root->AddComponent<Jumper>()->MoveRight = moveRight;
  return root;
}
