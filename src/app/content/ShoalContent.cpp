/*
 * Builds the shoal as a template: a root driven by App, with one child whose scale gives the size
 * of the bounds and another marking where the drift ends.
 */
#include "app/content/ShoalContent.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/App.h"

engine::GameObject* ShoalContent::BuildShoal() {
  engine::GameObject* root = engine::GameObject::CreateTemplate("Shoal");
  engine::GameObject* bounds = engine::GameObject::Create("ShoalBounds", root->GetTransform());
  bounds->GetTransform()->SetLocalPosition(engine::Vector3(0.0f, kBoundsHeight, 0.0f));
  // Depth as well: a box without it would turn every fish back at once.
  bounds->GetTransform()->SetLocalScale(engine::Vector3(kBoundsWidth, kBoundsTall, 10.0f));
  // A child of the root, so its offset is relative and each copy drifts from wherever it is
  // placed.
  engine::GameObject* target = engine::GameObject::Create("FinalPosition", root->GetTransform());
  target->GetTransform()->SetLocalPosition(engine::Vector3(kDriftDistance, 0.0f, 0.0f));
  auto* app = root->AddComponent<App>();
  app->shoalBounds = bounds;
  app->finalPositionObject = target;
  app->moveShoal = true;
  return root;
}
