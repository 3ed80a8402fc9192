#include "game/flow/App.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Entity.h"

namespace {

engine::ObjectRef<App>& LastStarted() {
  static engine::ObjectRef<App> last;
  static const bool registered = (engine::StaticResets::Register([] { LastStarted().Reset(); }), true);
  (void)registered;
  return last;
}

}  // namespace

App* App::Instance() { return LastStarted().Get(); }

engine::Quaternion App::SpawnRotation(int turn, float tilt) {
  // The models look along their forward axis, which the camera looks along
  // too: a fish turned that way would face into the screen. Both draws stay
  // in the play plane instead, the turn picking left or right and the tilt
  // the climb, so every fish shows its side as the match's fish do.
  const float radians = tilt * engine::Mathf::Deg2Rad;
  const float across = turn == 0 ? -1.0f : 1.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // The back tilts with the heading, so even straight up or down the flank
  // faces the camera.
  return engine::Quaternion::LookRotation(engine::Vector3(across * cosine, sine, 0.0f),
                                          engine::Vector3(-across * sine, cosine, 0.0f));
}

void App::Start() {
  LastStarted() = engine::ObjectRef<App>(this);
  spawnCount = 0;
  const engine::Vector3 own = GetTransform()->Position();
  if (finalPositionObject != nullptr) {
    finalPosition = finalPositionObject->GetTransform()->Position();
    finalPositionObject->SetActive(false);
  } else {
    finalPosition = own;
  }
  moveDirection = (finalPosition - own).Normalized();
}

void App::FixedUpdate() {
  if (moveShoal) Drift(engine::Time::DeltaTime());
}

void App::Drift(float deltaTime) {
  engine::Transform* transform = GetTransform();
  const float distance = engine::Vector3::Distance(finalPosition, transform->Position());
  const float speed = std::clamp(distance * speedPerDistance, 0.0f, maxSpeed);
  transform->SetPosition(transform->Position() + moveDirection * speed * deltaTime);
}

void App::SpawnFishes() {
  spawnCount = 0;
  if (numberOfEntities <= 0) return;
  if (shoalBounds == nullptr) {
    engine::Log::Error("App: " + GetGameObject()->Name() + " has no shoal bounds to spawn fish in");
    return;
  }
  theFlock.reserve(theFlock.size() + static_cast<std::size_t>(numberOfEntities));
  while (spawnCount < numberOfEntities) {
    if (!SpawnOne()) return;
  }
}

bool App::SpawnOne() {
  const int turn = engine::Random::Range(0, 2);
  const float tilt = engine::Random::Range(-90.0f, 90.0f);
  const engine::GameObject* model = ResourceManager::GetRandomFishModel();
  engine::GameObject* fish = model != nullptr ? ObjectManager::Pull(model) : nullptr;
  if (fish == nullptr) {
    engine::Log::Error("App: no fish model to spawn");
    return false;
  }
  Entity* entity = fish->GetComponent<Entity>();
  if (entity == nullptr) {
    engine::Log::Error("App: the fish model " + fish->Name() + " has no Entity");
    ObjectManager::Push(fish);
    return false;
  }
  engine::Transform* transform = fish->GetTransform();
  transform->SetParent(GetTransform(), true);
  const engine::Transform* bounds = shoalBounds->GetTransform();
  const engine::Vector3 centre = bounds->Position();
  const engine::Vector3 size = bounds->LocalScale();
  const float x = engine::Random::Range(centre.x - size.x * 0.5f, centre.x + size.x * 0.5f);
  const float y = engine::Random::Range(centre.y - size.y * 0.5f, centre.y + size.y * 0.5f);
  transform->SetPosition(engine::Vector3(x, y, 0.0f));
  transform->SetRotation(SpawnRotation(turn, tilt));
  transform->SetLocalScale(engine::Vector3::One());
  // The root heads the fish; a model turned by an earlier life in a flock
  // would swim sideways or tail first.
  if (transform->ChildCount() > 0) transform->GetChild(0)->SetLocalRotation(engine::Quaternion::Identity());
  entity->SetID(spawnCount);
  entity->SetShoalBounds(shoalBounds);
  theFlock.emplace_back(entity);
  if (auto* collider = fish->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
  entity->IsAlive = true;
  fish->SetActive(true);
  ++spawnCount;
  return true;
}

void App::ClearFishes() {
  for (const engine::ObjectRef<Entity>& reference : theFlock) {
    Entity* entity = reference.Get();
    // An eaten fish went back to the pool and may swim elsewhere by now.
    if (entity == nullptr || entity->GetTransform()->Parent() != GetTransform()) continue;
    ObjectManager::Push(entity->GetGameObject());
  }
  theFlock.clear();
}
